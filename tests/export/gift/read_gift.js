// Reads a GIFT file with gift-pegjs and prints what the parser took from it, one line per fact,
// fields separated by tabs, so that a test can compare it with what was written:
//   category <TAB> title
//   question <TAB> type <TAB> title <TAB> stem format <TAB> stem text
//   answer <TAB> isCorrect <TAB> weight (or null) <TAB> numerical type <TAB> number <TAB> range <TAB> feedback
//          <TAB> feedback format
//   choice <TAB> isCorrect <TAB> weight (or null) <TAB> text format <TAB> text <TAB> feedback <TAB> feedback format
// (an answer of a numerical question, a choice of a multiple-choice one)
// Numbers are printed as JavaScript reads them (shortest round-trip form).
// Exit status: 0 read, 1 the parser refused the file, 2 the file or gift-pegjs is missing.
'use strict';

const fs = require('fs');

let gift;
try {
  gift = require('gift-pegjs');
} catch (e) {
  process.stderr.write(
      `gift-pegjs is not installed beside ${__filename}: run scripts/install-deps --tests ` +
      `(it runs npm ci in ${__dirname})\n`);
  process.exit(2);
}

if (process.argv.length !== 3) {
  process.stderr.write('usage: node read_gift.js FILE.gift\n');
  process.exit(2);
}

let source;
try {
  source = fs.readFileSync(process.argv[2], 'utf8');
} catch (e) {
  process.stderr.write(`${e.message}\n`);
  process.exit(2);
}

let questions;
try {
  questions = gift.parse(source);
} catch (e) {
  const where = e.location ? ` at line ${e.location.start.line}, column ${e.location.start.column}` : '';
  process.stderr.write(`gift-pegjs refused the file${where}: ${e.message}\n`);
  process.exit(1);
}

const lines = [];
for (const q of questions) {
  if (q.type === 'Category') {
    lines.push(['category', q.title]);
    continue;
  }
  lines.push(['question', q.type, q.title, q.stem.format, q.stem.text]);
  const choices = Array.isArray(q.choices) ? q.choices :
      q.choices                            ? [{isCorrect: true, weight: null, text: q.choices, feedback: null}] :
                                             [];
  for (const c of choices) {
    const weight = c.weight === null ? 'null' : String(c.weight);
    const feedback = c.feedback ? [c.feedback.text, c.feedback.format] : ['', ''];
    if (q.type === 'MC') {
      lines.push(['choice', String(c.isCorrect), weight, c.text.format, c.text.text, ...feedback]);
      continue;
    }
    lines.push(['answer', String(c.isCorrect), weight, c.text.type, String(c.text.number), String(c.text.range),
                ...feedback]);
  }
}
process.stdout.write(lines.map((fields) => fields.join('\t') + '\n').join(''));
