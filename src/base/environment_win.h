#pragma once
// The program's one reader of the environment: it reads a variable only
// where a path the user gave names it (scripts/check-includes keeps every
// other file from reading the environment, so no switch can hide in a
// variable a user never sets).
#include <string>

namespace vellumo {

// Each %NAME% of the text that names a variable replaced by its value, as
// the system expands it; the text unchanged when it cannot be expanded.
std::string ExpandEnvironment(const std::string& text);

} // namespace vellumo
