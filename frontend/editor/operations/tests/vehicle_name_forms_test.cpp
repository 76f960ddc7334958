// The name dialogs offscreen: typing into the fields, the warnings, and how
// each showing ends.

#include "frontend/editor/operations/qt/vehicle_name_forms.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/editor/operations/tests/qt_application.hpp"
#include "platform/tests/qt_typing.hpp"

namespace feeditor {
namespace {

// Members are built in declaration order, so the application and ui exist before dialog's
// initializer runs with ui. The two fields are found by object name after the dialog is shown;
// findChild gives null for a name the form lacks.
struct Form {
  explicit Form(NameForm kind, const std::string& name = "", const std::string& description = "",
                const std::string& title = "Saving Vehicle ...")
      : dialog(kind, title, name, description, ui) {
    dialog.show();
    txtname = dialog.findChild<QLineEdit*>("txtname");
    txtid = dialog.findChild<QLineEdit*>("txtid");
  }
  // Finds the button by object name; a name the form does not have would hand a null pointer to
  // mouseClick.
  void click(const char* button) { QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton); }
  QApplication& application = testing::TestApplication();  // before any widget
  fecore::ScriptedMessageUi ui;
  VehicleNameForm dialog;
  QLineEdit* txtname = nullptr;
  QLineEdit* txtid = nullptr;
};

// The limits count the bytes a vehicle file keeps; the warning says so, and
// what a letter takes: 20 letters A to Z, or 10 Arabic letters.
TEST(NameForm, ANameTypedPastItsBytesKeepsWhatFitsWithOneWarningInBytes) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRST"},
      {"ابتثجحخدذرز", "ابتثجحخدذر"},  // 11 letters of 2 bytes
  };
  // Each case gets a new Form, because after a warning the same showing never warns again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Form f(NameForm::Save);
    testing_support::type_text(f.txtname, QString::fromUtf8(c.typed));
    EXPECT_EQ(f.txtname->text(), QString::fromUtf8(c.kept));
    ASSERT_EQ(f.ui.shown.size(), 1u);
    // Only key phrases are checked, not the whole text of the warning.
    for (const char* said : {"20 bytes", "A to Z", "takes one byte", "another script two or more"})
      EXPECT_NE(f.ui.shown[0].text.find(said), std::string::npos) << f.ui.shown[0].text;
    EXPECT_EQ(f.ui.shown[0].title, "Error: Invalid vehicle name");
  }
  Form f(NameForm::Save);
  // 67 characters of one byte each, one past the description's 66-byte limit.
  QTest::keyClicks(f.txtid, std::string(67, 'd').c_str());
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_NE(f.ui.shown[0].text.find("66 bytes"), std::string::npos) << f.ui.shown[0].text;
}

// The warned state belongs to a showing. A second overflow in the same form shows nothing new,
// while a new form warns again.
TEST(NameForm, OneWarningPerShowing) {
  Form f(NameForm::Save);
  QTest::keyClicks(f.txtname, "ABCDEFGHIJKLMNOPQRSTUV");
  EXPECT_EQ(f.ui.shown.size(), 1u);

  // A new showing warns again.
  Form again(NameForm::Import);
  // 21 letters is the shortest name that passes the 20-byte limit.
  QTest::keyClicks(again.txtname, "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(again.ui.shown.size(), 1u);
}

TEST(NameForm, ATypedBlankRemovesEveryBlankAsTheFormSays) {
  Form f(NameForm::Save);
  EXPECT_EQ(f.dialog.findChild<QLabel*>("lblNoBlanks")->text().toStdString(), kNameHoldsNoBlanks);
  // Text set by code counts as pasted, not as a typed blank, so its blank is not removed yet.
  f.txtname->setText("MY BUS");  // pasted: kept for now
  EXPECT_EQ(f.txtname->text(), "MY BUS");
  f.txtname->setFocus();
  // end(false) moves the cursor to the end without selecting anything, so the keys that follow are
  // appended.
  f.txtname->end(false);
  // "2" makes "MY BUS2"; the typed blank then removes every blank, giving "MYBUS2" with the cursor
  // at its end, 6.
  QTest::keyClicks(f.txtname, "2 ");
  EXPECT_EQ(f.txtname->text(), "MYBUS2");
  EXPECT_EQ(f.txtname->cursorPosition(), 6);

  // 70 characters are cut to 66 with one warning, under the description's own title.
  QTest::keyClicks(f.txtid, std::string(70, 'd').c_str());
  EXPECT_EQ(f.txtid->text().size(), 66);
  ASSERT_EQ(f.ui.shown.size(), 1u);
  EXPECT_EQ(f.ui.shown[0].title, "Error: Invalid vehicle description");
}

// Names are UTF-8: a name typed beyond Latin-1 reaches the vehicle as typed,
// and one too long for 20 bytes ends before the character that would not fit.
TEST(NameForm, NamesBeyondAsciiAreKeptAsUtf8AndCutBeforeAWholeCharacter) {
  Form f(NameForm::Save);
  testing_support::type_text(f.txtname, QString::fromUtf8("MÜLLER-ŞİŞLİ-東京"));
  EXPECT_EQ(f.txtname->text(), QString::fromUtf8("MÜLLER-ŞİŞLİ-"));
  // MÜLLER-ŞİŞLİ- is 18 bytes of UTF-8, and 東 would take 3 more, making 21. The Qt cursor counts
  // 13 characters, whereas EditName's caret counts the 18 bytes.
  EXPECT_EQ(f.txtname->cursorPosition(), 13);
  ASSERT_EQ(f.ui.shown.size(), 1u);
  testing_support::type_text(f.txtid, QString::fromUtf8("Sattelzug München – İzmir"));
  // OK confirms the fields; name() and description() give the UTF-8 text back.
  f.click("cmdOK");
  EXPECT_EQ(f.dialog.name(), "MÜLLER-ŞİŞLİ-");
  EXPECT_EQ(f.dialog.description(), "Sattelzug München – İzmir");

  // A name from an older single-byte file shows as its Latin-1 characters.
  Form old(NameForm::Save, "M\xDCLLER");
  EXPECT_EQ(old.txtname->text(), QString::fromUtf8("MÜLLER"));
}

// OK on empty fields fills in the default names and accepts the dialog.
TEST(NameForm, OkOnEmptyFieldsGivesTheDefaultNames) {
  Form f(NameForm::Save);
  f.click("cmdOK");
  EXPECT_EQ(f.dialog.end(), NameDialogEnd::Ok);
  EXPECT_EQ(f.dialog.name(), "New-Vehicle");
  EXPECT_EQ(f.dialog.description(), "New Vehicle Description");
  EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
}

// "*BUS" is refused at OK. The dialog stays open for a new name, and the description typed before
// is kept.
TEST(NameForm, ANameAVehicleFileCannotHoldKeepsTheDialogOpen) {
  Form f(NameForm::Save, "*BUS", "A bus");
  f.click("cmdOK");
  EXPECT_TRUE(f.dialog.isVisible());
  ASSERT_EQ(f.ui.shown.size(), 1u);
  // The message breaks its lines with "\r".
  EXPECT_EQ(f.ui.shown[0].text, "The name *BUS cannot be kept in a vehicle file.\rPlease enter another name.");
  f.txtname->setText("BUS");
  f.click("cmdOK");
  EXPECT_EQ(f.dialog.end(), NameDialogEnd::Ok);
  EXPECT_EQ(f.dialog.name(), "BUS");
  EXPECT_EQ(f.dialog.description(), "A bus");
}

// Import forms have a Skip button; the Save form has none, and closing its window counts as Skip.
TEST(NameForm, EachShowingEndsInOkCancelOrSkip) {
  Form cancel(NameForm::Import, "BUS", "A bus", "Importing from  buses.cus - Vehicle No 1");
  cancel.click("cmdCancel");
  EXPECT_EQ(cancel.dialog.end(), NameDialogEnd::Cancel);

  Form skip(NameForm::Import, "BUS", "A bus", "Importing from  buses.cus - Vehicle No 1");
  skip.click("cmdSkip");
  EXPECT_EQ(skip.dialog.end(), NameDialogEnd::Skip);

  Form closed(NameForm::Save, "BUS");
  EXPECT_EQ(closed.dialog.findChild<QPushButton*>("cmdSkip"), nullptr);
  closed.dialog.close();  // the window frame's close acts as Skip
  EXPECT_EQ(closed.dialog.end(), NameDialogEnd::Skip);
}

// Only the Save form shortens its title label; the Import form shows the whole text and keeps the
// editor's window title.
TEST(NameForm, TheSaveFormShowsTheTitleAfterItsLastBackslash) {
  Form save(NameForm::Save, "", "", "Importing from  C:\\data\\buses.cus");
  EXPECT_EQ(save.dialog.findChild<QLabel*>("lbltitle")->text(), "buses.cus");
  Form import(NameForm::Import, "", "", "Importing from  C:\\data\\buses.cus");
  EXPECT_EQ(import.dialog.findChild<QLabel*>("lbltitle")->text(), "Importing from  C:\\data\\buses.cus");
  EXPECT_EQ(import.dialog.windowTitle(), "Kurvo Graphical Editor");
}

// show runs modally. singleShot(0) queues the lambda to run inside that modal loop, where it edits
// the active form and clicks a button. An ASSERT inside the lambda returns only from the lambda.
TEST(QtNameDialog, GivesTheConfirmedValuesBackOnlyOnOk) {
  testing::TestApplication();
  // Marks the run as interactive so show actually displays the form; the next test marks it not
  // interactive.
  testing::InteractiveAs interactive(true);
  fecore::ScriptedMessageUi ui;
  QtNameDialog dialog(ui, nullptr);
  std::string name = "BUS";
  std::string description = "A bus";
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<VehicleNameForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->findChild<QLineEdit*>("txtname")->setText("COACH");
    QTest::mouseClick(form->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  // On Ok the edited name is copied back, and the untouched description keeps its value.
  EXPECT_EQ(dialog.show(NameForm::Save, "Copying Vehicle ...", name, description), NameDialogEnd::Ok);
  EXPECT_EQ(name, "COACH");
  EXPECT_EQ(description, "A bus");

  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<VehicleNameForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->findChild<QLineEdit*>("txtname")->setText("OTHER");
    QTest::mouseClick(form->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.show(NameForm::Save, "Copying Vehicle ...", name, description), NameDialogEnd::Cancel);
  // On Cancel the typed "OTHER" is dropped, and name keeps the value from the previous Ok.
  EXPECT_EQ(name, "COACH");
}

TEST(QtNameDialog, WithoutADisplayNothingIsShownAndTheOperationIsCancelled) {
  testing::TestApplication();
  testing::InteractiveAs interactive(false);
  fecore::ScriptedMessageUi ui;
  QtNameDialog dialog(ui, nullptr);
  std::string name = "BUS";
  std::string description = "A bus";
  // With no display, show returns Cancel at once, changes nothing and opens no modal widget.
  EXPECT_EQ(dialog.show(NameForm::Import, "Importing Vehicle ...", name, description), NameDialogEnd::Cancel);
  EXPECT_EQ(name, "BUS");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace feeditor
