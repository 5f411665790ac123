// Reads a CSV file with csv-parse, strictly as RFC 4180 has it (quotes only around whole fields,
// a quote inside doubled, CR LF or LF between records), and prints every record on a line of its
// own, its fields separated by tabs, each field as its UTF-8 bytes in hexadecimal, so that a test
// gets back exactly what the parser took.
// Exit status: 0 read, 1 the parser refused the file, 2 the file or csv-parse is missing.
'use strict';

const fs = require('fs');

let parse;
try {
  ({parse} = require('csv-parse/sync'));
} catch (e) {
  process.stderr.write(
      `csv-parse is not installed beside ${__filename}: run scripts/install-deps --tests ` +
      `(it runs npm ci in ${__dirname})\n`);
  process.exit(2);
}

if (process.argv.length !== 3) {
  process.stderr.write('usage: node read_csv.js FILE.csv\n');
  process.exit(2);
}

let source;
try {
  source = fs.readFileSync(process.argv[2], 'utf8');
} catch (e) {
  process.stderr.write(`${e.message}\n`);
  process.exit(2);
}

let records;
try {
  records = parse(source, {relax_column_count: false, relax_quotes: false, skip_empty_lines: false});
} catch (e) {
  process.stderr.write(`csv-parse refused the file: ${e.message}\n`);
  process.exit(1);
}

for (const record of records)
  process.stdout.write(record.map((field) => Buffer.from(field, 'utf8').toString('hex')).join('\t') + '\n');
