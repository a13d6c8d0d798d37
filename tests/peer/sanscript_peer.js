// Converts with sanscript.js for the differential test: reads a JSON array
// of {from, to, text} on standard input and writes a JSON array of the
// conversions on standard output. Scheme names are the same in both.
'use strict';
const path = require('path');
const Sanscript = require(path.join(__dirname, 'node_modules', '@indic-transliteration', 'sanscript'));

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const jobs = JSON.parse(input);
  const out = jobs.map((j) => Sanscript.t(j.text, j.from, j.to));
  process.stdout.write(JSON.stringify(out));
});
