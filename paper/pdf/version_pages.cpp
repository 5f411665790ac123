#include "paper/pdf/version_pages.h"

#include "paper/pdf/text_blocks.h"

namespace paper::pdf {
namespace {

// The question's number stands in a column of its own, the text beside it.
constexpr double kNumberWidth = 24;
// Room to work the answer out, below the text, in lines of text.
constexpr double kWorkingLines = 3;
constexpr double kBetweenQuestions = 18;
// The lines the student writes on.
constexpr double kWritingLine = 0.5;

std::vector<Block> heading_blocks(const Setting& setting, const std::string& title, std::size_t number,
                                  std::size_t versions) {
  const Fonts& fonts = *setting.fonts;
  const Layout title_layout = text_layout(setting.context, title, fonts.title.get(), setting.body_width);
  std::vector<Block> blocks = text_blocks(title_layout, 0, setting.body_height, 4);
  blocks.push_back(text_block(text_layout(setting.context, version_label(number, versions), fonts.text.get()), 0, 16));

  // Name: ______________  Class: ________
  const Layout name = text_layout(setting.context, "Name:", fonts.text.get());
  const Layout class_name = text_layout(setting.context, "Class:", fonts.text.get());
  const double height = layout_height(name.get());
  const double class_at = setting.body_width * 0.65;
  const double width = setting.body_width;
  Block lines;
  lines.height = height + 2;
  lines.space_after = 24;
  lines.draw = [=](cairo_t* cr, double y) {
    const double name_width = layout_width(name.get()) + 6;
    const double class_width = layout_width(class_name.get()) + 6;
    show_layout(cr, name.get(), 0, y);
    horizontal_line(cr, name_width, y + height, class_at - 18 - name_width, kWritingLine);
    show_layout(cr, class_name.get(), class_at, y);
    horizontal_line(cr, class_at + class_width, y + height, width - class_at - class_width, kWritingLine);
  };
  blocks.push_back(std::move(lines));
  return blocks;
}

// The question's number, its text and a line for the answer; a text too long for a page goes on
// over the next.
std::vector<Block> question_blocks(const Setting& setting, std::size_t number, const PaperQuestion& question) {
  const Fonts& fonts = *setting.fonts;
  const Layout label = text_layout(setting.context, std::to_string(number) + ".", fonts.bold.get());
  const Layout text = text_layout(setting.context, question.text, fonts.text.get(), setting.body_width - kNumberWidth);
  const Layout answer = text_layout(setting.context, "Answer:", fonts.text.get());
  const double line = line_height(setting.context, fonts.text.get());
  const double answer_width = setting.body_width * 0.5;

  Block answer_block;
  answer_block.height = kWorkingLines * line + layout_height(answer.get()) + 2;
  answer_block.space_after = kBetweenQuestions;
  answer_block.draw = [=](cairo_t* cr, double y) {
    const double at = y + kWorkingLines * line;
    show_layout(cr, answer.get(), kNumberWidth, at);
    const double start = kNumberWidth + layout_width(answer.get()) + 6;
    horizontal_line(cr, start, at + layout_height(answer.get()), answer_width - start, kWritingLine);
  };

  Block whole;
  const double text_height = layout_height(text.get());
  whole.height = text_height + answer_block.height;
  whole.space_after = answer_block.space_after;
  if (whole.height <= setting.body_height) {
    whole.draw = [=](cairo_t* cr, double y) {
      show_layout(cr, label.get(), 0, y);
      show_layout(cr, text.get(), kNumberWidth, y);
      answer_block.draw(cr, y + text_height);
    };
    return {std::move(whole)};
  }
  std::vector<Block> blocks = line_blocks(text, kNumberWidth);
  blocks.front().draw = [label, first = blocks.front().draw](cairo_t* cr, double y) {
    show_layout(cr, label.get(), 0, y);
    first(cr, y);
  };
  blocks.push_back(std::move(answer_block));
  return blocks;
}

}  // namespace

std::string version_label(std::size_t number, std::size_t versions) {
  return "Version " + std::to_string(number) + " of " + std::to_string(versions);
}

std::vector<Block> version_blocks(const Setting& setting, const std::string& title, std::size_t number,
                                  std::size_t versions, const PaperVersion& version) {
  std::vector<Block> blocks = heading_blocks(setting, title, number, versions);
  for (std::size_t q = 0; q < version.questions.size(); ++q) {
    std::vector<Block> question = question_blocks(setting, q + 1, version.questions[q]);
    blocks.insert(blocks.end(), std::make_move_iterator(question.begin()), std::make_move_iterator(question.end()));
  }
  return blocks;
}

}  // namespace paper::pdf
