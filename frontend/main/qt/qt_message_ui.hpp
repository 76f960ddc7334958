#pragma once
// Message boxes and the input box of the front end on Qt, owned by a window.

#include <QPointer>
#include <QWidget>

#include "frontend/core/application/ui.hpp"

namespace femain {

class QtMessageUi final : public fecore::MessageUi {
 public:
  explicit QtMessageUi(QWidget* owner = nullptr) : owner_(owner) {}
  // The boxes are owned by (and centred on) this window from now on.
  void set_owner(QWidget* owner) { owner_ = owner; }

 protected:
  fecore::Answer show_message(std::string_view text, std::string_view title, fecore::Icon icon,
                              fecore::Buttons buttons) override;
  std::string show_input(std::string_view prompt, std::string_view title, std::string_view proposal) override;

 private:
  QPointer<QWidget> owner_;
};

// Texts of the system (messages, paths) as the user's 8-bit text.
[[nodiscard]] QString ui_text(std::string_view text);

}  // namespace femain
