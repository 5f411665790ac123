#include "paper/pdf/answer_key_pages.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "paper/pdf/letters.h"
#include "paper/pdf/structure_tags.h"
#include "paper/pdf/text_blocks.h"

namespace paper::pdf {
namespace {

// Inside a cell: left and right, top and bottom.
constexpr double kCellPadding = 4;
// A question's column is at least this wide where the page has room, so that its numbers stand apart.
constexpr double kNarrowestColumn = 40;
constexpr double kCellPaddingY = 3;
// A legend's text stands this far in, its question's number set to the right before it.
constexpr double kLegendIndent = 24;
constexpr double kLegendGap = 6;

// The first line of a cell: the answer, or of a question offered as choices the right option's
// letter and value ("C 23.67"), an en space between them, so that "A 1" never reads as "A1".
std::string answer_text(const PaperQuestion& question) {
  for (std::size_t o = 0; o < question.options.size(); ++o)
    if (question.options[o].wrong_answer == 0) return option_letter(o + 1) + "\u2002" + question.options[o].value;
  return question.answer;
}

// What a cell says of each wrong answer below the answer: its value and its remark's letter
// ("7 (a)"), or of a question offered as choices its option's letter and the letter of its entry
// in the legend ("A (b)").
std::vector<std::string> wrong_answer_pieces(const PaperQuestion& question) {
  std::vector<std::string> pieces;
  if (!question.options.empty()) {
    for (std::size_t o = 0; o < question.options.size(); ++o)
      if (question.options[o].wrong_answer != 0)
        pieces.push_back(option_letter(o + 1) + " (" + remark_letter(question.options[o].wrong_answer) + ")");
    return pieces;
  }
  for (const PaperWrongAnswer& wrong : question.wrong_answers)
    pieces.push_back(wrong.value + (wrong.remark != 0 ? " (" + remark_letter(wrong.remark) + ")" : ""));
  return pieces;
}

// "7 (a), 2.25 (b), 3": the wrong answers of one version of a question; `kept` gets the byte
// range of each with the comma after it, which a line is not to break.
std::string wrong_answers_text(const PaperQuestion& question, std::vector<std::pair<std::size_t, std::size_t>>* kept) {
  const std::vector<std::string> pieces = wrong_answer_pieces(question);
  std::string text;
  for (std::size_t w = 0; w < pieces.size(); ++w) {
    const std::size_t start = text.size();
    text += pieces[w];
    if (w + 1 < pieces.size()) text += ",";
    if (kept != nullptr) kept->emplace_back(start, text.size());
    if (w + 1 < pieces.size()) text += " ";
  }
  return text;
}

// The wrong answers of a cell laid out within `width`, each whole on its line.
Layout wrong_answers_layout(PangoContext* context, const PaperQuestion& question, const PangoFontDescription* font,
                            double width) {
  std::vector<std::pair<std::size_t, std::size_t>> kept;
  const Layout layout = text_layout(context, wrong_answers_text(question, &kept), font, width);
  PangoAttrList* attributes = pango_attr_list_new();
  for (const auto& [start, end] : kept) {
    PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
    whole->start_index = static_cast<guint>(start);
    whole->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attributes, whole);
  }
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);
  return layout;
}

// The widths of columns whose cells would take `natural` on one line, each at least `least` (its
// widest word), within `room`: each as wide as it needs, unless they are too many for the room;
// then the widest are made equally narrower until they fit, never below their least unless the
// least are too wide together.
std::vector<double> fitted_widths(const std::vector<double>& natural, const std::vector<double>& least, double room) {
  const auto widths = [&](double cap) {
    std::vector<double> fitted(natural.size());
    for (std::size_t c = 0; c < natural.size(); ++c) fitted[c] = std::max(least[c], std::min(natural[c], cap));
    return fitted;
  };
  const auto total = [&](double cap) {
    const std::vector<double> fitted = widths(cap);
    return std::accumulate(fitted.begin(), fitted.end(), 0.0);
  };
  double low = 0, high = *std::max_element(natural.begin(), natural.end());
  if (total(high) <= room) return widths(high);
  // Columns whose widest words do not fit side by side share the room, their words broken.
  if (std::accumulate(least.begin(), least.end(), 0.0) > room)
    return fitted_widths(natural, std::vector<double>(natural.size(), 0), room);
  for (int step = 0; step < 40; ++step) {
    const double middle = (low + high) / 2;
    (total(middle) <= room ? low : high) = middle;
  }
  return widths(low);
}

// The width `text` takes on one line in `font`, laid out in the one layout given, to spare making
// one for each cell of a long key.
double text_width(PangoLayout* measure, const std::string& text, const PangoFontDescription* font) {
  pango_layout_set_font_description(measure, font);
  pango_layout_set_text(measure, text.data(), static_cast<int>(text.size()));
  return layout_width(measure);
}

}  // namespace

AnswerKeyPages::AnswerKeyPages(const Setting& setting, const Paper& paper)
    : setting_(setting),
      paper_(paper),
      questions_(paper.versions.empty() ? 0 : paper.versions.front().questions.size()) {
  const Fonts& fonts = *setting.fonts;
  const Layout measure = text_layout(setting.context, "", fonts.text.get());
  // What each column's cells take on one line, and their widest word: an answer, or a wrong
  // answer with its letter, which is never broken.
  std::vector<double> natural(questions_ + 1, 0), least(questions_ + 1, 0);
  natural[0] = least[0] =
      std::max(text_width(measure.get(), "Version", fonts.table_bold.get()),
               text_width(measure.get(), std::to_string(paper.versions.size()), fonts.table.get()));
  for (std::size_t q = 0; q < questions_; ++q)
    natural[q + 1] = least[q + 1] = text_width(measure.get(), std::to_string(q + 1), fonts.table_bold.get());
  for (const PaperVersion& version : paper.versions)
    for (std::size_t q = 0; q < questions_; ++q) {
      const PaperQuestion& question = version.questions[q];
      const double answer = text_width(measure.get(), answer_text(question), fonts.table_bold.get());
      least[q + 1] = std::max(least[q + 1], answer);
      natural[q + 1] = std::max(natural[q + 1], answer);
      std::vector<std::pair<std::size_t, std::size_t>> kept;
      const std::string wrong = wrong_answers_text(question, &kept);
      natural[q + 1] = std::max(natural[q + 1], text_width(measure.get(), wrong, fonts.small.get()));
      for (const auto& [start, end] : kept)
        least[q + 1] =
            std::max(least[q + 1], text_width(measure.get(), wrong.substr(start, end - start), fonts.small.get()));
    }
  for (std::size_t c = 0; c <= questions_; ++c) {
    natural[c] += 2 * kCellPadding;
    least[c] += 2 * kCellPadding;
    if (c > 0) natural[c] = std::max(natural[c], kNarrowestColumn);
  }
  widths_.push_back(natural[0]);
  const double room = setting.body_width - widths_[0];
  const std::vector<double> questions =
      fitted_widths({natural.begin() + 1, natural.end()}, {least.begin() + 1, least.end()}, room);
  widths_.insert(widths_.end(), questions.begin(), questions.end());
}

// The remarks of each question, each once with its letter, as the cells name them.
void AnswerKeyPages::add_legend(PagePlanner& planner) const {
  const Fonts& fonts = *setting_.fonts;
  const char* title = paper_.choices ? "Wrong answers and their remarks" : "Remarks of the wrong answers";
  Block heading = marked_block(text_layout(setting_.context, title, fonts.bold.get()), 0, 6, "H2");
  heading.keep_with_next = true;
  planner.add(std::move(heading));
  for (std::size_t q = 0; q < questions_; ++q) {
    const PaperKeyQuestion none;
    const PaperKeyQuestion& key = q < paper_.questions.size() ? paper_.questions[q] : none;
    std::string text = key.source.empty() ? "" : key.source + ": ";
    if (key.remarks.empty()) {
      const bool wrong = std::any_of(paper_.versions.begin(), paper_.versions.end(),
                                     [q](const PaperVersion& v) { return !v.questions[q].wrong_answers.empty(); });
      text += wrong ? "no remarks." : "no wrong answers.";
    }
    for (std::size_t r = 0; r < key.remarks.size(); ++r)
      text += (r == 0 ? "(" : "; (") + remark_letter(r + 1) + ") " + key.remarks[r];
    const Layout number = text_layout(setting_.context, std::to_string(q + 1), fonts.bold.get());
    const Layout legend =
        text_layout(setting_.context, text, fonts.text.get(), setting_.body_width - kLegendIndent);
    Block entry = text_block(legend, kLegendIndent, q + 1 == questions_ ? 16 : 3);
    entry.height = std::max(entry.height, layout_height(number.get()));
    entry.draw = [number, legend, number_at = kLegendIndent - kLegendGap - layout_width(number.get())](cairo_t* cr,
                                                                                                     double y) {
      const StructureTag p(cr, "P");
      show_layout(cr, number.get(), number_at, y);
      show_layout(cr, legend.get(), kLegendIndent, y);
    };
    planner.add(std::move(entry));
  }
}

Block AnswerKeyPages::header_row() const {
  const Fonts& fonts = *setting_.fonts;
  std::vector<std::pair<Layout, double>> cells;
  double x = 0, height = 0;
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    Layout head = text_layout(setting_.context, c == 0 ? "Version" : std::to_string(c), fonts.table_bold.get(),
                              widths_[c] - 2 * kCellPadding);
    height = std::max(height, layout_height(head.get()));
    cells.emplace_back(std::move(head), x + kCellPadding);
    x += widths_[c];
  }
  Block block;
  block.height = height + 2 * kCellPaddingY;
  block.keep_with_next = true;
  const auto draw_cells = [cells, width = x, bottom = block.height](cairo_t* cr, double y, bool marked) {
    for (const auto& [head, at] : cells) {
      if (marked) begin_tag(cr, "TH");
      show_layout(cr, head.get(), at, y + kCellPaddingY);
      if (marked) end_tag(cr, "TH");
    }
    horizontal_line(cr, 0, y + bottom, width, 1.0);
  };
  block.draw = [draw_cells](cairo_t* cr, double y) {
    begin_tag(cr, "Table");
    const StructureTag row(cr, "TR");
    draw_cells(cr, y, true);
  };
  block.draw_again = [draw_cells](cairo_t* cr, double y) { draw_cells(cr, y, false); };
  return block;
}

// Version v's row: its number, then each question's answer with the wrong answers below it.
Block AnswerKeyPages::version_row(std::size_t v, bool last) const {
  const Fonts& fonts = *setting_.fonts;
  struct Cell {
    Layout answer;
    Layout wrong;  // none for a question without wrong answers
    double x;
  };
  std::vector<Cell> cells;
  cells.push_back({text_layout(setting_.context, std::to_string(v + 1), fonts.table.get()), nullptr, kCellPadding});
  double height = layout_height(cells.front().answer.get());
  double x = widths_[0];
  for (std::size_t q = 0; q < questions_; ++q) {
    const PaperQuestion& question = paper_.versions[v].questions[q];
    const double room = widths_[q + 1] - 2 * kCellPadding;
    Cell cell{text_layout(setting_.context, answer_text(question), fonts.table_bold.get(), room), nullptr,
              x + kCellPadding};
    double cell_height = layout_height(cell.answer.get());
    if (!question.wrong_answers.empty() || question.options.size() > 1) {
      cell.wrong = wrong_answers_layout(setting_.context, question, fonts.small.get(), room);
      cell_height += layout_height(cell.wrong.get());
    }
    height = std::max(height, cell_height);
    cells.push_back(std::move(cell));
    x += widths_[q + 1];
  }
  Block block;
  block.height = height + 2 * kCellPaddingY;
  block.draw = [cells, last, width = x, bottom = block.height](cairo_t* cr, double y) {
    {
      const StructureTag row(cr, "TR");
      for (const Cell& cell : cells) {
        const StructureTag data(cr, "TD");
        const double top = y + kCellPaddingY;
        show_layout(cr, cell.answer.get(), cell.x, top);
        if (cell.wrong) show_layout(cr, cell.wrong.get(), cell.x, top + layout_height(cell.answer.get()));
      }
    }
    horizontal_line(cr, 0, y + bottom, width, 0.4);
    if (last) end_tag(cr, "Table");
  };
  return block;
}

void AnswerKeyPages::add_blocks(PagePlanner& planner) const {
  const Fonts& fonts = *setting_.fonts;
  const auto paragraph = [&](const std::string& text, const PangoFontDescription* font, const char* tag,
                             double space_after) {
    for (Block& block : marked_blocks(text_layout(setting_.context, text, font, setting_.body_width), 0,
                                      setting_.body_height, space_after, tag))
      planner.add(std::move(block));
  };
  paragraph(kAnswerKeyLabel, fonts.title.get(), "H1", 4);
  const std::size_t versions = paper_.versions.size();
  paragraph(paper_.title + ": " + std::to_string(versions) + (versions == 1 ? " version" : " versions") +
                (paper_.drawn_from.empty() ? "" : ", drawn from " + paper_.drawn_from) + ".",
            fonts.text.get(), "P", 2);
  const std::string decimals = std::to_string(paper_.decimals) + (paper_.decimals == 1 ? " decimal" : " decimals");
  if (paper_.choices)
    paragraph("The questions are offered as choices: each version's answer and wrong answers, rounded to " +
                  decimals + ", lettered A, B ... in an order of the version's own. Each cell holds the letter " +
                  "of the right option and its value, and below it the letters of the wrong options, each with " +
                  "the letter of its wrong answer above.",
              fonts.text.get(), "P", 16);
  else
    paragraph("Replies within " + paper_.tolerance + " of the answer count as right, as in the test program; the " +
                  "numbers here are rounded to " + decimals +
                  ". Each cell holds the answer and below it the version's wrong answers, each with the letter of " +
                  "its remark.",
              fonts.text.get(), "P", 16);
  if (versions == 0 || questions_ == 0) return;
  add_legend(planner);
  const auto header = std::make_shared<const Block>(header_row());
  planner.add(*header);
  for (std::size_t v = 0; v < versions; ++v) {
    Block row = version_row(v, v + 1 == versions);
    row.header = header;
    planner.add(std::move(row));
  }
}

}  // namespace paper::pdf
