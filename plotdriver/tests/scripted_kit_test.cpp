/*
 * Tests that queue user actions (clicks, keys, ticks, typed text, list choices, menu picks) on a
 * ScriptedKit, then make the program's own kit calls and check what comes back: messages, field
 * values, display items, pixel positions and printer answers. Queued actions are used up in order
 * by wmessage and by a modal wdialogshow, so each test queues its actions before the call that
 * consumes them. The last tests check the message-box sink, directory listing, the palette and the
 * dialog and menu tables.
 */
#include "plotdriver/kit/scripted_kit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "plotdriver/core/message_box.hpp"
#include "plotdriver/kit/dialog_tables.hpp"
#include "plotdriver/kit/palette.hpp"
#include "platform/tests/temp_dir.hpp"
#include "plotfiles/tests/test_program.hpp"

namespace {

using namespace plotdriver::kit;

// With nothing queued, a blocking wait throws ScriptExhausted at once, both from wmessage and from
// a modal show.
TEST(ScriptedKit, WaitingOnAnEmptyScriptFailsAtOnce) {
  ScriptedKit kit;
  EXPECT_THROW((void)kit.wmessage(), ScriptExhausted);
  kit.wdialogload(107);
  kit.wdialogselect(107);
  EXPECT_THROW(kit.wdialogshow(kCentred, kCentred, 0, DialogMode::Modal), ScriptExhausted);
  EXPECT_EQ(kit.wmessagepeek().kind, MessageKind::None);  // peeking never waits
}

// Mouse and field-change messages start switched off, so the click and the tick are dropped and
// the Escape key is the first message; the tick still sets the box.
TEST(ScriptedKit, MouseAndFieldChangesArriveOnlyWhileSwitchedOn) {
  ScriptedKit kit;
  kit.wdialogload(101);
  kit.click(3, 25, 75);          // mouse messages off: not delivered
  kit.user_ticks(101, 105, true); // field changes off: the box changes, no message
  kit.key(kKeyEscape);
  EXPECT_EQ(kit.wmessage(), (Message{MessageKind::KeyDown, kKeyEscape}));
  EXPECT_TRUE(kit.field(101, 105).checked);

  kit.wmessageenable(MessageKind::MouseButtonDown, true);
  kit.wmessageenable(MessageKind::FieldChanged, true);
  kit.click(3, 25, 75);
  kit.user_ticks(101, 230, false);
  // The click carries button 3 and its position 25, 75; the field change carries field 230 twice
  // and its dialog 101 last.
  EXPECT_EQ(kit.wmessage(), (Message{MessageKind::MouseButtonDown, 3, 0, 25, 75}));
  EXPECT_EQ(kit.wmessage(), (Message{MessageKind::FieldChanged, 230, 230, 0, 0, 101}));
}

// A value the program puts into a field queues no FieldChanged message, even with those messages
// switched on, so the queue stays empty.
TEST(ScriptedKit, ProgramPutsChangeFieldsWithoutMessages) {
  ScriptedKit kit;
  kit.wmessageenable(MessageKind::FieldChanged, true);
  kit.wdialogload(101);
  kit.wdialogselect(101);
  kit.wdialogputcheckbox(105, true);
  kit.wdialogputstring(103, " 3");
  kit.wdialogputmenu1(22, {"KPONE", "KPTEST"}, 2);
  EXPECT_TRUE(kit.wdialoggetcheckbox(105));
  EXPECT_EQ(kit.wdialoggetstring(103), " 3");
  EXPECT_EQ(kit.wdialoggetmenu1(22), 2);
  EXPECT_EQ(kit.wmessagepeek().kind, MessageKind::None);
}

// Pressing button 23 ends the dialog with 23. Escape ends it with the dialog's cancel button
// instead, which is 24 for 107 and 102, 23 for 109 and 2 for 110.
TEST(ScriptedKit, ModalDialogEndsOnItsButtonOrOnEscWithItsCancelButton) {
  struct Case {
    int dialog;
    bool escape;
    int exit_button;
  };
  const Case cases[] = {{107, false, 23}, {107, true, 24}, {109, true, 23}, {110, true, 2}, {102, true, 24}};
  for (const Case& c : cases) {
    ScriptedKit kit;
    kit.wdialogload(c.dialog);
    kit.wdialogselect(c.dialog);
    kit.user_selects(c.dialog, 22, 1);
    if (c.escape) kit.key(kKeyEscape);
    else kit.user_presses(c.dialog, 23);
    // The modal show consumes messages only up to its own end, so this menu pick is still queued
    // for the wmessage call below.
    kit.menu(40001);  // left for the main window
    kit.wdialogshow(kCentred, kCentred, 0, DialogMode::Modal);
    EXPECT_EQ(kit.winfodialog(InfoDialog::ExitButton), c.exit_button) << c.dialog;
    EXPECT_EQ(kit.wmessage().value1, 40001);
  }
}

TEST(ScriptedKit, FieldValuesRadioGroupsAndNumbers) {
  ScriptedKit kit;
  kit.wdialogload(108);
  kit.wdialogselect(108);
  EXPECT_TRUE(kit.wdialoggetcheckbox(15));  // ticked when loaded
  EXPECT_EQ(kit.wdialoggetradiobutton(51), 1);
  EXPECT_EQ(kit.wdialoggetradiobutton(53), 1);
  // Choosing 54 moves the group holding 53 to its second button and leaves the group of 51
  // unchanged.
  kit.wdialogputradiobutton(54);
  EXPECT_EQ(kit.wdialoggetradiobutton(53), 2);
  EXPECT_EQ(kit.wdialoggetradiobutton(51), 1);  // the other group stays
  EXPECT_DOUBLE_EQ(kit.wdialoggetdouble(11), 3.0);
  // Typed text is applied only while the modal dialog runs, so field 16 is read after wdialogshow.
  kit.user_types(108, 16, " 12.5");
  kit.user_presses(108, 23);
  kit.wdialogshow(kCentred, kCentred, 0, DialogMode::Modal);
  EXPECT_DOUBLE_EQ(kit.wdialoggetdouble(16), 12.5);
  kit.wdialogputstring(17, "12,5");
  EXPECT_DOUBLE_EQ(kit.wdialoggetdouble(17), 0.0);  // a comma is no decimal point
}

// Only lines, rectangles and markers become display items, so three are expected; moves, colour
// choices and plot-mode changes add nothing. The rectangle drawn in exclusive-or mode keeps that
// flag.
TEST(ScriptedKit, GraphicsGoIntoTheDisplayListInWorldUnits) {
  ScriptedKit kit;
  kit.igrarea(0, 0, 1, 1);
  kit.igrunits(0, 0, 100, 100);
  kit.igrcolourn(47);
  kit.igrmoveto(10, 10);
  kit.igrlineto(20, 30);
  kit.igrplotmode(kPlotExclusiveOr);
  kit.igrrectangle(1, 2, 3, 4);
  kit.igrplotmode(kPlotNormal);
  kit.igrcolour("Yellow");
  kit.igrmarkerrel(0, 0, 2);
  ASSERT_EQ(kit.display.size(), 3u);
  EXPECT_EQ(kit.display[0].kind, DisplayItem::Kind::Line);
  EXPECT_EQ(kit.display[0].x2, 20);
  EXPECT_EQ(kit.display[0].colour, 47);
  EXPECT_TRUE(kit.display[1].exclusive_or);
  // The name "Yellow" gives colour 79, the same number the palette test below expects for it.
  EXPECT_EQ(kit.display[2].colour, 79);
  // The relative marker is placed from the pen left at 20, 30 by the line.
  EXPECT_EQ(kit.display[2].x1, 20);  // the marker stands at the pen
  EXPECT_EQ(kit.infogrscreen(kScreenColour), 79);
}

TEST(ScriptedKit, WorldToPixelsThroughAreaAndViewportWithYUp) {
  ScriptedKit kit;  // 800 x 600
  struct Case {
    Box area, viewport, units;
    double x, y;
    int px, py;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 100, 100}, 25, 75, 200, 450},
      {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 100, 100}, 0, 0, 0, 0},
      {{0.5, 0.5, 1, 1}, {0, 0, 1, 1}, {0, 0, 10, 10}, 10, 10, 800, 600},
      {{0, 0, 1, 1}, {0.25, 0, 1, 1}, {0, 0, 10, 10}, 0, 5, 200, 300},
      {{0, 0, 1, 1}, {0, 0, 1, 1}, {100, 200, 0, 100}, 100, 200, 0, 0},  // reversed limits
  };
  for (const Case& c : cases) {
    kit.igrarea(c.area.x1, c.area.y1, c.area.x2, c.area.y2);
    kit.igrviewport(c.viewport.x1, c.viewport.y1, c.viewport.x2, c.viewport.y2);
    kit.igrunits(c.units.x1, c.units.y1, c.units.x2, c.units.y2);
    int px = -1, py = -1;
    kit.igrunitstopixels(c.x, c.y, px, py);
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
    double x = 0, y = 0;
    // Each pixel converted back to world units must land within 1e-9 of the starting point.
    kit.frame().to_world(px, py, x, y);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
  }
  // The last units set in the loop, {100, 200, 0, 100}, stay in force; the right x reports their
  // x2 and the bottom y their y1.
  EXPECT_EQ(kit.infographics(GraphicsInfo::RightX), 0);
  EXPECT_EQ(kit.infographics(GraphicsInfo::BottomY), 200);
}

TEST(ScriptedKit, PrintPagesAndPrinterSetUpAnswers) {
  ScriptedKit kit;
  // One queued refusal makes the first printer set-up exit with 2. The second has no queued answer
  // and exits with 1.
  kit.answer_printer_setup(false);
  kit.whardcopyoptions();
  EXPECT_EQ(kit.winfodialog(InfoDialog::ExitButton), 2);
  kit.whardcopyoptions();
  EXPECT_EQ(kit.winfodialog(InfoDialog::ExitButton), 1);
  kit.igrhardcopy(" ");
  kit.igrendpage("P");
  kit.igrhardcopy(" ");
  // A second blank hardcopy call while a page is open starts no page, so only two pages are
  // counted.
  kit.igrhardcopy(" ");  // the page is still open
  kit.igrhardcopy("S");
  EXPECT_EQ(kit.pages(), 2);
  EXPECT_DOUBLE_EQ(kit.infogrhardcopy(101), 133.333);
  EXPECT_NE(kit.infogrhardcopy(103), 72);
  EXPECT_EQ(kit.infogrhardcopy(105), 0);
}

// The plot driver's logical-file service reports in message boxes titled
// "ERROR", one box per message.
TEST(MessageBoxSink, ServiceMessagesComeOneBoxEach) {
  ScriptedKit kit;
  plotdriver::MessageBoxSink boxes(kit);
  plotfiles_testing::Program p(plotfiles::BuildProfile::PlotDriver);
  plotfiles::Oskaio io(plotfiles::BuildProfile::PlotDriver, boxes, p.clock);
  io.set_current_folder(p.dir.path());
  std::string name(6, ' ');
  ASSERT_EQ(io.init(1, name), plotfiles::OskaioStatus::Done);
  // Removing the work folder makes the LOGFIL open fail. Its two-line report becomes two boxes,
  // the first shown through wmessagebox under the title ERROR.
  std::filesystem::remove_all(p.dir.file("work"));
  int unit = 0;
  EXPECT_EQ(io.open("LOGFIL", unit), plotfiles::OskaioStatus::Failed);
  ASSERT_EQ(kit.boxes.size(), 2u);
  EXPECT_TRUE(kit.boxes[0].starts_with("OSKAIO: I/O ERROR MODE= 1 UNITNO=  2 FILNAM=LOGFIL IOSTAT="));
  EXPECT_EQ(kit.boxes[1], "WRKNAM=" + p.dir.file("work/") + "LOGFIL.999");
  EXPECT_TRUE(kit.calls[0].starts_with("wmessagebox 3 ERROR: OSKAIO"));
}

TEST(Kit, DirectoryListMatchesWithoutRegardToCaseAndKeepsToTheList) {
  testing_support::TempDir dir;
  for (const char* name : {"b.hdr", "a.HDR", "c.txt", "C.Hdr"}) dir.write(name, "");
  ScriptedKit kit;
  std::vector<std::string> names(10);
  // The pattern matches without regard to case, and the names come back in case-blind order. With
  // only one slot, just the first name is stored and the count is 1.
  ASSERT_EQ(kit.iosdirlist(dir.path(), "*.HDR", names), 3);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"a.HDR", "b.hdr", "C.Hdr"}));
  std::vector<std::string> one(1);
  EXPECT_EQ(kit.iosdirlist(dir.path(), "*.hdr", one), 1);
  EXPECT_EQ(one[0], "a.HDR");
  kit.iosdeletefile(dir.file("a.HDR"));
  EXPECT_FALSE(dir.exists("a.HDR"));
  std::string text = "kpTest1";
  kit.iuppercase(text);
  EXPECT_EQ(text, "KPTEST1");
  kit.ilowercase(text);
  EXPECT_EQ(text, "kptest1");
}

TEST(Kit, PaletteAndColourNames) {
  const auto palette = default_palette();
  struct Case {
    const char* name;
    int colour;
    Rgb rgb;
  };
  // Colour names match without regard to case, as "RED" and "green" show.
  const Case cases[] = {{"Black", 0, {0, 0, 0}},       {"RED", 47, {255, 0, 0}},      {"Yellow", 79, {255, 255, 0}},
                        {"green", 111, {0, 255, 0}},   {"Blue", 143, {0, 0, 255}},    {"White", 223, {255, 255, 255}}};
  for (const Case& c : cases) {
    EXPECT_EQ(colour_number(c.name), c.colour) << c.name;
    EXPECT_EQ(palette[static_cast<std::size_t>(c.colour)], c.rgb) << c.name;
  }
  EXPECT_EQ(palette[255], (Rgb{255, 255, 255}));
}

TEST(DialogTables, EveryDialogHasItsCancelButtonAndUniqueFieldIds) {
  for (int id : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 120}) {
    const DialogSpec* d = find_dialog(id);
    ASSERT_NE(d, nullptr) << id;
    std::set<int> ids;
    // A cancel_button of 0 means the dialog needs no cancel field. Otherwise the cancel id must
    // belong to a field of kind Button.
    bool has_cancel = d->cancel_button == 0;
    for (const FieldSpec& f : d->fields) {
      // Fields with id 0 are left out of the uniqueness check, so several may share it.
      if (f.id == 0) continue;
      EXPECT_TRUE(ids.insert(f.id).second) << "dialog " << id << " field " << f.id;
      has_cancel = has_cancel || (f.id == d->cancel_button && f.kind == FieldKind::Button);
    }
    EXPECT_TRUE(has_cancel) << id;
  }
  EXPECT_EQ(find_menu(kRunModeMenu).size(), 12u);
  EXPECT_EQ(find_menu(kPreviewMenu).back().id, 60008);
}

}  // namespace
