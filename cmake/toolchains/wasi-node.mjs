// Runs a WASI module as a program of this machine's, under Node's own WASI (Node 18, Debian 12's, or
// newer): the module gets the arguments after its path, this process's environment and its standard
// streams, and its exit status becomes this process's. It gets no folder of the machine's to open.
//   node --no-warnings wasi-node.mjs MODULE [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [module, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [module, ...args], env: process.env, returnOnExit: true });
const instance = await WebAssembly.instantiate(await WebAssembly.compile(await readFile(module)),
                                               { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
