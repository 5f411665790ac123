#include "paper/pdf/version_pages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "paper/pdf/letters.h"
#include "paper/pdf/structure_tags.h"
#include "paper/pdf/text_blocks.h"

namespace paper::pdf {
namespace {

// The questions' numbers stand in a column at least this wide, set to its right, this far before
// the text however many digits they have.
constexpr double kNumberColumn = 24;
constexpr double kNumberGap = 6;
constexpr double kBetweenQuestions = 18;
// The lines the student writes on.
constexpr double kWritingLine = 0.5;
// A question's options stand this far below its text, their rows this far apart, each option
// this far from the next; a box to tick, its side a part of the line's height, this far from the
// option's letter, which stands as far from its value.
constexpr double kBeforeOptions = 6;
constexpr double kBetweenOptionRows = 4;
constexpr double kBetweenOptions = 24;
constexpr double kBoxSide = 0.7;
constexpr double kBoxLine = 0.6;
constexpr double kOptionGap = 5;
constexpr double kBetweenFields = 18;
// Where the class's and the date's fields start, in parts of the page's width.
constexpr double kClassAt = 0.5;
constexpr double kDateAt = 0.75;

// A label and a line to write on after it, from x to `end`, its foot at the label's baseline.
void draw_field(cairo_t* cr, PangoLayout* label, double x, double y, double end) {
  show_layout(cr, label, x, y);
  const double start = x + layout_width(label) + 6;
  horizontal_line(cr, start, y + layout_height(label), end - start, kWritingLine);
}

}  // namespace

std::string version_label(std::size_t number, std::size_t versions) {
  return "Version " + std::to_string(number) + " of " + std::to_string(versions);
}

VersionPages::VersionPages(const Setting& setting, const Paper& paper)
    : setting_(setting),
      paper_(paper),
      title_(text_layout(setting.context, paper.title, setting.fonts->title.get(), setting.body_width)),
      name_(text_layout(setting.context, "Name:", setting.fonts->text.get())),
      class_(text_layout(setting.context, "Class:", setting.fonts->text.get())),
      date_(text_layout(setting.context, "Date:", setting.fonts->text.get())),
      fields_(text_layout(setting.context, "Name:\tClass:\tDate:", setting.fonts->text.get())),
      answer_(text_layout(setting.context, "Answer:", setting.fonts->text.get())),
      number_width_(kNumberColumn),
      line_height_(line_height(setting.context, setting.fonts->text.get())) {
  PangoTabArray* tabs = pango_tab_array_new_with_positions(
      2, FALSE, PANGO_TAB_LEFT, static_cast<int>(setting.body_width * kClassAt * PANGO_SCALE), PANGO_TAB_LEFT,
      static_cast<int>(setting.body_width * kDateAt * PANGO_SCALE));
  pango_layout_set_tabs(fields_.get(), tabs);
  pango_tab_array_free(tabs);
  const std::size_t questions = paper.versions.empty() ? 0 : paper.versions.front().questions.size();
  for (std::size_t q = 1; q <= questions; ++q) {
    numbers_.push_back(text_layout(setting.context, std::to_string(q) + ".", setting.fonts->bold.get()));
    number_width_ = std::max(number_width_, layout_width(numbers_.back().get()) + kNumberGap);
  }
}

// The title as the version's heading, then the version and the fields for the student. These are
// part of the document's own content, no element of their own: Cairo holds every element of a
// document until it is finished, so a class's paper has no more of them than it needs.
void VersionPages::add_heading(std::size_t number, PagePlanner& planner) const {
  for (Block& block : marked_blocks(title_, 0, setting_.body_height, 4, "H1")) planner.add(std::move(block));
  planner.add(text_block(
      text_layout(setting_.context, version_label(number, paper_.versions.size()), setting_.fonts->text.get()), 0, 16));

  // Name: ____________  Class: ______  Date: ______, the labels one line of one layout, so that a
  // reader takes them on one line and in their order.
  Block fields;
  fields.height = layout_height(fields_.get()) + 2;
  fields.space_after = 24;
  const double width = setting_.body_width;
  const double bottom = layout_height(name_.get());
  const std::pair<double, double> lines[] = {
      {layout_width(name_.get()), width * kClassAt - kBetweenFields},
      {width * kClassAt + layout_width(class_.get()), width * kDateAt - kBetweenFields},
      {width * kDateAt + layout_width(date_.get()), width}};
  fields.draw = [labels = fields_, lines, bottom](cairo_t* cr, double y) {
    show_layout(cr, labels.get(), 0, y);
    for (const auto& [start, end] : lines) horizontal_line(cr, start + 6, y + bottom, end - start - 6, kWritingLine);
  };
  planner.add(std::move(fields));
}

// The question's number, its text, room to work and a line for the answer (or its options), as
// an item of the version's list of questions (the list begins with the first and ends with the last); a text
// too long for a page goes on over the next.
void VersionPages::add_question(std::size_t q, const PaperQuestion& question, bool last, PagePlanner& planner) const {
  const Layout label = numbers_[q];
  const Layout text = text_layout(setting_.context, question.text, setting_.fonts->text.get(),
                                  setting_.body_width - number_width_);
  const double number_width = number_width_;
  const bool first = q == 0;
  const double label_at = number_width - kNumberGap - layout_width(label.get());
  // The item holds its number and its text, with no element of their own for either.
  const auto begin_item = [first, label, label_at](cairo_t* cr, double y) {
    if (first) begin_tag(cr, "L");
    begin_tag(cr, "LI");
    show_layout(cr, label.get(), label_at, y);
  };
  const auto end_item = [last](cairo_t* cr) {
    end_tag(cr, "LI");
    if (last) end_tag(cr, "L");
  };

  Block answer_block = question.options.empty() ? answer_line(number_width) : options_block(question, number_width);
  answer_block.space_after = kBetweenQuestions;
  const auto draw_answer = answer_block.draw;

  const double text_height = layout_height(text.get());
  if (text_height + answer_block.height <= setting_.body_height) {
    Block whole;
    whole.height = text_height + answer_block.height;
    whole.space_after = answer_block.space_after;
    whole.draw = [=](cairo_t* cr, double y) {
      begin_item(cr, y);
      show_layout(cr, text.get(), number_width, y);
      draw_answer(cr, y + text_height);
      end_item(cr);
    };
    planner.add(std::move(whole));
    return;
  }
  std::vector<Block> lines = line_blocks(text, number_width);
  lines.front().draw = [begin_item, first_line = lines.front().draw](cairo_t* cr, double y) {
    begin_item(cr, y);
    first_line(cr, y);
  };
  for (Block& line : lines) planner.add(std::move(line));
  answer_block.draw = [draw_answer, end_item](cairo_t* cr, double y) {
    draw_answer(cr, y);
    end_item(cr);
  };
  planner.add(std::move(answer_block));
}

// Room to work, then a line for the answer, in the text's column from x.
Block VersionPages::answer_line(double x) const {
  Block block;
  const double room = static_cast<double>(paper_.working_lines) * line_height_;
  block.height = room + layout_height(answer_.get()) + 2;
  block.draw = [room, x, answer = answer_, answer_end = setting_.body_width * 0.5](cairo_t* cr, double y) {
    draw_field(cr, answer.get(), x, y + room, answer_end);
  };
  return block;
}

// The options of a question offered as choices, in the text's column from x, then room to work:
// a box to tick before each option's letter and value, in columns as wide as the widest option,
// as many to a row as the width takes, a value too wide for the column wrapped within it. They
// are part of the question's item, with no element of their own.
Block VersionPages::options_block(const PaperQuestion& question, double x) const {
  struct Option {
    Layout letter, value;
    double height;
  };
  const double width = setting_.body_width - x;
  const double box = kBoxSide * line_height_;
  std::vector<Option> options;
  double widest = 0;
  for (std::size_t o = 0; o < question.options.size(); ++o) {
    Layout letter = text_layout(setting_.context, option_letter(o + 1), setting_.fonts->bold.get());
    const double value_at = box + kOptionGap + layout_width(letter.get()) + kOptionGap;
    const std::string& shown = question.options[o].value;
    Layout value = text_layout(setting_.context, shown, setting_.fonts->text.get());
    if (layout_width(value.get()) > width - value_at)
      value = text_layout(setting_.context, shown, setting_.fonts->text.get(), width - value_at);
    widest = std::max(widest, value_at + layout_width(value.get()));
    const double height = std::max(line_height_, layout_height(value.get()));
    options.push_back({std::move(letter), std::move(value), height});
  }
  const double column = widest + kBetweenOptions;
  const auto per_row = static_cast<std::size_t>(std::max(1.0, std::floor((width + kBetweenOptions) / column)));
  // Each row as high as its highest option.
  std::vector<double> rows;
  for (std::size_t o = 0; o < options.size(); ++o) {
    if (o % per_row == 0) rows.push_back(0);
    rows.back() = std::max(rows.back(), options[o].height);
  }
  double options_height = 0;
  for (const double row : rows) options_height += row;
  if (!rows.empty()) options_height += static_cast<double>(rows.size() - 1) * kBetweenOptionRows;

  Block block;
  const double room = static_cast<double>(paper_.working_lines) * line_height_;
  block.height = kBeforeOptions + options_height + room;
  block.draw = [options, rows, per_row, column, x, box, line = line_height_](cairo_t* cr, double y) {
    double top = y + kBeforeOptions;
    for (std::size_t o = 0; o < options.size(); ++o) {
      const std::size_t row = o / per_row;
      if (o > 0 && o % per_row == 0) top += rows[row - 1] + kBetweenOptionRows;
      const double left = x + static_cast<double>(o % per_row) * column;
      square(cr, left, top + (line - box) / 2, box, kBoxLine);
      const double letter_at = left + box + kOptionGap;
      show_layout(cr, options[o].letter.get(), letter_at, top);
      show_layout(cr, options[o].value.get(), letter_at + layout_width(options[o].letter.get()) + kOptionGap, top);
    }
  };
  return block;
}

void VersionPages::add_blocks(std::size_t number, PagePlanner& planner) const {
  add_heading(number, planner);
  const std::vector<PaperQuestion>& questions = paper_.versions[number - 1].questions;
  for (std::size_t q = 0; q < questions.size(); ++q) add_question(q, questions[q], q + 1 == questions.size(), planner);
}

void VersionPages::draw_running_head(cairo_t* cr, std::size_t number, double x, double y) const {
  const Layout label =
      text_layout(setting_.context, version_label(number, paper_.versions.size()), setting_.fonts->text.get());
  const double top = y - layout_height(label.get()) - 2;
  show_layout(cr, label.get(), x, top);
  // The name's field follows the version closely, so that they read as one line.
  draw_field(cr, name_.get(), x + layout_width(label.get()) + kNumberGap, top, x + setting_.body_width * 0.6);
}

}  // namespace paper::pdf
