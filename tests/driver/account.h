// A short account of a run of the driver's tests, in place of GoogleTest's own: nothing of what passes;
// the first failure of each kind whole, as it happens; and at the end GoogleTest's own counts of the
// tests that failed and of those that did not run because what they need failed, then each kind of
// failure once, its numbers as they were where every test that failed so gave them alike, with those
// tests (a table's rows packed a few to a line).
#ifndef NEWMAIN_TESTS_ACCOUNT_H
#define NEWMAIN_TESTS_ACCOUNT_H

// Has GoogleTest give its account so. Called after GoogleTest is initialised.
void give_a_short_account();

#endif
