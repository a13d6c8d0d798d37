// Times sanscript.js (installed by scripts/setup into tests/peer) for the
// side-by-side figures of bench_schemes:
//   node sanscript_bench.js FILE FROM TO REPETITIONS
// converts the UTF-8 text of FILE REPETITIONS times after a warm-up and
// prints the median wall-clock seconds of one conversion.
'use strict';
const fs = require('fs');
const path = require('path');
const Sanscript = require(path.join(__dirname, '..', 'tests', 'peer', 'node_modules',
                                    '@indic-transliteration', 'sanscript'));

const [file, from, to, repetitions] = process.argv.slice(2);
const text = fs.readFileSync(file, 'utf8');
Sanscript.t(text.slice(0, 4096), from, to); // compiles the scheme maps and warms the JIT
const times = [];
for (let i = 0; i < Number(repetitions); i++) {
  const start = process.hrtime.bigint();
  Sanscript.t(text, from, to);
  times.push(Number(process.hrtime.bigint() - start) / 1e9);
}
times.sort((a, b) => a - b);
process.stdout.write(String(times[Math.floor(times.length / 2)]) + '\n');
