#pragma once
// ScriptedQtKit: the Qt kit fed by a script instead of a person, for running
// the real program without a display in tests. Whenever the program waits
// for a message and none is queued, the next step of the script is carried
// out on the real windows; a script that runs out while the program waits
// throws kit::ScriptExhausted.
//
// Steps, one a line ("#" starts a comment line):
//   menu ID               a menu choice
//   key CODE              a key press (27 Esc, 13 Enter)
//   mouse BUTTON X Y      a mouse press on the drawing, in world units (1 left, 3 right)
//   move X Y              the mouse moved to a world point
//   press DIALOG FIELD    a click on a check box, radio button or button of a dialog
//   type DIALOG FIELD TEXT   the text of an entry field replaced
//   choose DIALOG FIELD N    position N of a list chosen
//   answer N              the next message box is closed with button N (1 OK, 2 Cancel)
//   resize W H            the drawing surface takes W by H pixels
//   close                 the window's close button
//   snapshot PATH         the drawing surface saved as a PNG image

#include <deque>
#include <string>
#include <vector>

#include "plotdriver/kit/scripted_kit.hpp"
#include "plotdriver/qt/qt_kit.hpp"

namespace plotdriver::qt {

class ScriptedQtKit final : public QtKit {
 public:
  // The steps of a script; throws std::invalid_argument naming a bad line.
  explicit ScriptedQtKit(const std::string& script);

  kit::Message wmessage() override;
  void wmenufloating(int menu, int x, int y) override;
  void wdialogselect(int dialog) override;
  void wdialogshow(int x, int y, int focus_field, kit::DialogMode mode) override;
  void wmessagebox(kit::BoxButtons buttons, kit::BoxIcon icon, int default_button, std::string_view text,
                   std::string_view title) override;

 private:
  struct Step {
    std::string verb;
    std::vector<std::string> words;  // the arguments
    std::string rest;                // the text after the third word (type)
    int line = 0;
  };
  // Carries out the next step; false when there is none.
  bool play_next(int modal_dialog, bool& closed);
  [[nodiscard]] QWidget* field_widget(int dialog, int field) const;

  std::deque<Step> steps_;
  int selected_ = 0;
};

}  // namespace plotdriver::qt
