#pragma once
// The question text composer: builds the running text of a 'Q' item from typed text pieces and
// the text forms of integer and real variables, as a Pascal string expression.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "question/items.h"
#include "question/question_document.h"
#include "toolkit/menu.h"

namespace KUPROCS {

inline constexpr std::uint32_t MITEXT0 = 0;
inline constexpr std::uint32_t MIVARIABLE1 = 1;
inline constexpr std::uint32_t MIEND2 = 2;

// Fills `item`, a 'Q' item for `document`, with its running text piece by piece.
void compose_question_text(const question::QuestionDocument& document, question::OPLINES& item);

// Builds the composer's menu of Variable, Text and End; 0 when it is ready.
std::uint16_t INITMENU(std::unique_ptr<tk::MENU>& M);

// The name of a variable's text form: "A_" and its identifier, unless the identifier already
// begins with "A_".
std::string variable_reference(std::string_view identifier);
// The running text with a typed piece added as a string literal. Its apostrophes are doubled so
// the literal stays valid Pascal. None when the result would not fit a string: a piece is added
// whole or not at all, since a literal cut short does not compile.
std::optional<std::string> add_text_piece(std::string_view LINE, std::string_view piece);
// The running text with a variable's text form added; none when it would not fit a string.
std::optional<std::string> add_variable_reference(std::string_view LINE, std::string_view reference);

}  // namespace KUPROCS
