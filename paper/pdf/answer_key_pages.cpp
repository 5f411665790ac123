#include "paper/pdf/answer_key_pages.h"

#include <algorithm>
#include <memory>
#include <string>

#include "paper/pdf/text_blocks.h"

namespace paper::pdf {
namespace {

// Inside a cell: left and right, top and bottom.
constexpr double kCellPadding = 6;
constexpr double kCellPaddingY = 3;
// A version's wrong answers go on below their first line, indented.
constexpr double kHangingIndent = 18;

// A column of the table: its cells from the header row down, and its width.
struct Column {
  std::vector<std::string> cells;
  const PangoFontDescription* header_font;
  double width = 0;
};

// One row of the table: each cell's text at its column, a rule below.
Block row_block(const Setting& setting, const std::vector<Column>& columns, std::size_t row) {
  std::vector<std::pair<Layout, double>> cells;
  double x = 0;
  double height = 0;
  for (const Column& column : columns) {
    const PangoFontDescription* font = row == 0 ? column.header_font : setting.fonts->text.get();
    Layout layout = text_layout(setting.context, column.cells[row], font, column.width - 2 * kCellPadding);
    height = std::max(height, layout_height(layout.get()));
    cells.emplace_back(std::move(layout), x + kCellPadding);
    x += column.width;
  }
  Block block;
  block.height = height + 2 * kCellPaddingY;
  const double width = x;
  const double rule = row == 0 ? 1.0 : 0.4;
  block.draw = [cells, width, rule, bottom = block.height](cairo_t* cr, double y) {
    for (const auto& [layout, at] : cells) show_layout(cr, layout.get(), at, y + kCellPaddingY);
    horizontal_line(cr, 0, y + bottom, width, rule);
  };
  return block;
}

// The widest cell of the column, within the body beside the versions' column.
double column_width(const Setting& setting, const Column& column, double room) {
  double widest = 0;
  for (std::size_t row = 0; row < column.cells.size(); ++row) {
    const PangoFontDescription* font = row == 0 ? column.header_font : setting.fonts->text.get();
    widest = std::max(widest, layout_width(text_layout(setting.context, column.cells[row], font).get()));
  }
  return std::min(widest + 2 * kCellPadding, room);
}

// The table of answers; where the columns are too many for the page's width, the questions are
// set in several tables, one below the other, each with the versions' column.
std::vector<Block> answer_tables(const Setting& setting, const Paper& paper) {
  const std::size_t questions = paper.versions.front().questions.size();
  std::vector<Column> columns(questions + 1);
  columns[0].cells.push_back("Version");
  columns[0].header_font = setting.fonts->bold.get();
  for (std::size_t q = 0; q < questions; ++q) {
    columns[q + 1].cells.push_back("Question " + std::to_string(q + 1));
    columns[q + 1].header_font = setting.fonts->bold.get();
  }
  for (std::size_t v = 0; v < paper.versions.size(); ++v) {
    columns[0].cells.push_back(std::to_string(v + 1));
    for (std::size_t q = 0; q < questions; ++q) columns[q + 1].cells.push_back(paper.versions[v].questions[q].answer);
  }
  columns[0].width = column_width(setting, columns[0], setting.body_width / 2);
  for (std::size_t q = 1; q <= questions; ++q)
    columns[q].width = column_width(setting, columns[q], setting.body_width - columns[0].width);

  std::vector<Block> blocks;
  std::size_t first = 1;
  while (first <= questions) {
    std::size_t last = first + 1;
    double width = columns[0].width + columns[first].width;
    while (last <= questions && width + columns[last].width <= setting.body_width) width += columns[last++].width;
    // The versions' column first, then the questions of this table.
    std::vector<Column> shown{columns[0]};
    shown.insert(shown.end(), columns.begin() + static_cast<std::ptrdiff_t>(first),
                 columns.begin() + static_cast<std::ptrdiff_t>(last));
    const auto header = std::make_shared<Block>(row_block(setting, shown, 0));
    blocks.push_back(*header);
    blocks.back().keep_with_next = true;
    for (std::size_t row = 1; row < shown[0].cells.size(); ++row) {
      blocks.push_back(row_block(setting, shown, row));
      blocks.back().header = header;
    }
    blocks.back().space_after = 18;
    first = last;
  }
  return blocks;
}

// "7 “That is the number of apples”; 3.5": the wrong answers of one version of a question.
std::string wrong_answers_text(const PaperQuestion& question) {
  std::string text;
  for (const PaperWrongAnswer& wrong : question.wrong_answers) {
    if (!text.empty()) text += "; ";
    text += wrong.value;
    if (!wrong.remark.empty()) text += " \u201C" + wrong.remark + "\u201D";
  }
  return text;
}

std::vector<Block> wrong_answer_blocks(const Setting& setting, const Paper& paper) {
  const Fonts& fonts = *setting.fonts;
  std::vector<Block> blocks;
  blocks.push_back(text_block(text_layout(setting.context, "Wrong answers", fonts.bold.get()), 0, 8));
  blocks.back().keep_with_next = true;
  const std::size_t questions = paper.versions.front().questions.size();
  for (std::size_t q = 0; q < questions; ++q) {
    // The question's heading goes again above its versions that go on over the page.
    const auto heading = std::make_shared<Block>(
        text_block(text_layout(setting.context, "Question " + std::to_string(q + 1), fonts.bold.get()), 0, 3));
    blocks.push_back(*heading);
    blocks.back().keep_with_next = true;
    const bool none = std::all_of(paper.versions.begin(), paper.versions.end(),
                                  [q](const PaperVersion& v) { return v.questions[q].wrong_answers.empty(); });
    if (none) {
      blocks.push_back(text_block(text_layout(setting.context, "No wrong answers.", fonts.text.get()), 0, 3));
    } else {
      for (std::size_t v = 0; v < paper.versions.size(); ++v) {
        const PaperQuestion& question = paper.versions[v].questions[q];
        const std::string wrong = question.wrong_answers.empty() ? "none" : wrong_answers_text(question);
        Layout layout = text_layout(setting.context, "Version " + std::to_string(v + 1) + ": " + wrong,
                                    fonts.text.get(), setting.body_width);
        // The first line starts at the margin, the lines after it are indented.
        pango_layout_set_indent(layout.get(), static_cast<int>(-kHangingIndent * PANGO_SCALE));
        Block block = text_block(layout, 0, 3);
        std::vector<Block> parts = block.height > setting.body_height ? line_blocks(layout, 0) : std::vector{block};
        for (Block& part : parts) part.header = heading;
        blocks.insert(blocks.end(), parts.begin(), parts.end());
      }
    }
    blocks.back().space_after = 12;
  }
  return blocks;
}

}  // namespace

std::vector<Block> answer_key_blocks(const Setting& setting, const Paper& paper) {
  const Fonts& fonts = *setting.fonts;
  std::vector<Block> blocks;
  blocks.push_back(text_block(text_layout(setting.context, kAnswerKeyLabel, fonts.title.get()), 0, 4));
  const std::size_t versions = paper.versions.size();
  const std::string drawn = paper.title + ": " + std::to_string(versions) + (versions == 1 ? " version" : " versions") +
                            (paper.drawn_from.empty() ? "" : ", drawn from " + paper.drawn_from) + ".";
  for (Block& block : text_blocks(text_layout(setting.context, drawn, fonts.text.get(), setting.body_width), 0,
                                  setting.body_height, 2))
    blocks.push_back(std::move(block));
  const std::string rule =
      "Replies within " + paper.tolerance + " of the answer count as right, as in the test program.";
  blocks.push_back(text_block(text_layout(setting.context, rule, fonts.text.get(), setting.body_width), 0, 16));
  if (versions == 0 || paper.versions.front().questions.empty()) return blocks;

  std::vector<Block> tables = answer_tables(setting, paper);
  blocks.insert(blocks.end(), tables.begin(), tables.end());
  std::vector<Block> wrong = wrong_answer_blocks(setting, paper);
  blocks.insert(blocks.end(), wrong.begin(), wrong.end());
  return blocks;
}

}  // namespace paper::pdf
