/*
 * Shows the text in a modal OK box with an exclamation icon, titled kMessageTitle.
 */
#include "plotdriver/core/message_box.hpp"

namespace plotdriver {

void oz_message(kit::Kit& kit, std::string_view text) {
  kit.wmessagebox(kit::BoxButtons::Ok, kit::BoxIcon::Exclamation, 1, text, kMessageTitle);
}

}  // namespace plotdriver
