#pragma once
// The number formats a window shows numbers in, as Qt's own locale data
// gives them (no system locale is needed): a point (C), a comma (de_DE,
// fr_FR), the Arabic decimal sign with Arabic-Indic digits and a minus
// behind a direction mark (ar_EG) or with Persian digits and a typographic
// minus or its own exponent mark (fa_IR, ps_AF), and a point with Bengali
// (bn_IN) or Burmese (my_MM) digits.

namespace testing_support {

inline constexpr const char* kWindowLocales[] = {"C", "de_DE", "fr_FR", "ar_EG", "fa_IR", "ps_AF", "bn_IN", "my_MM"};

}  // namespace testing_support
