# The floor of a start on x86-64 Linux: a static program whose only work is the exit_group(0) system call.
	.globl	_start
	.text
_start:
	movl	$231, %eax	# exit_group
	xorl	%edi, %edi	# status 0
	syscall
	.section	.note.GNU-stack, "", @progbits
