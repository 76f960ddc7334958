#pragma once
// The vehicle editor's real window on an X server for the display tests:
// opened on the standard vehicles, its messages in real message boxes, what
// it prints going to PDF files, and a data-tree label opened for editing as
// the user opens it, with a click and F2.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/core/vehicles/vehicle_library_file.hpp"
#include "frontend/editor/printing/tests/pdf_print_setup.hpp"
#include "frontend/editor/window/vehicle_editor.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"
#include "platform/tests/temp_dir.hpp"
#include "tests/display/x_display.hpp"

namespace feeditor::testing {

struct ShownEditor {
  QApplication& app = displaytest::Application();
  testing_support::TempDir dir;
  femain::QtMessageUi ui;
  PdfPrintSetup print{dir.file("print-%1.pdf")};
  fecore::VehicleListObject list;
  std::unique_ptr<VehicleEditor> editor;

  // `numbers`: the number format of the windows that follow Qt's default
  // locale (the boards); `custom`: a file of custom vehicles, when given.
  explicit ShownEditor(const QLocale& numbers = QLocale::c(), const char* custom = nullptr) {
    QLocale::setDefault(numbers);
    fecore::ScriptedMessageUi quiet;
    fecore::RecordingStatusLine status;
    bool unexpected = false;
    fecore::LoadVehicleFile(KURVO_BIN_DIR "/VEHICLES.STD", list, fecore::kStandardList, unexpected, quiet, status);
    if (custom != nullptr) fecore::LoadVehicleFile(custom, list, fecore::kCustomList, unexpected, quiet, status);
    fecore::ReCodeAllVehicles(list);
    VehicleEditor::Parts parts(ui);
    parts.formats_folder = dir.file("config");
    parts.print_setup = &print;
    editor = std::make_unique<VehicleEditor>(std::move(parts));
    editor->Open(list);
    (void)displaytest::WaitForPainted(editor->form());
  }
  ~ShownEditor() { editor->form().hide(); }
  ShownEditor(const ShownEditor&) = delete;
  ShownEditor& operator=(const ShownEditor&) = delete;

  void Load(const std::string& name) {
    std::int16_t kind = 0;
    std::int16_t index = 0;
    ASSERT_TRUE(list.DoesVehicleExist(name, kind, index)) << name;
    const fecore::VehicleObject* v = kind == fecore::kCustomList ? list.CustomVehicle(index) : list.StdVehicle(index);
    editor->ExecuteEditorCommand("MNUVEHLIST_LOAD", "lv" + std::to_string(v->VehicleCode()));
    QApplication::processEvents();
  }

  // The editor's menu item or toolbar button of that text, or null.
  QAction* Action(const QString& text) const {
    for (QAction* a : editor->form().findChildren<QAction*>())
      if (a->text() == text) return a;
    return nullptr;
  }

  // Shows the data tree's node of that key, clicks its text and presses F2:
  // the label editor that opens, or null (the failure then reported).
  QLineEdit* EditLabel(const std::string& key) {
    QTreeWidget* tree = editor->form().dataTree();
    QTreeWidgetItem* node = VehicleEditorForm::FindItem(tree, key);
    EXPECT_NE(node, nullptr) << key;
    if (node == nullptr) return nullptr;
    if (node->parent() != nullptr) node->parent()->setExpanded(true);
    tree->scrollToItem(node);
    QApplication::processEvents();
    const QRect at = tree->visualItemRect(node);
    bool clicked = false;
    const QMetaObject::Connection click =
        QObject::connect(tree, &QTreeWidget::itemClicked, tree, [&clicked] { clicked = true; });
    displaytest::ClickOn(*tree->viewport(), at.left() + 20, at.center().y());
    const bool reached = displaytest::WaitUntil([&] { return clicked; });
    QObject::disconnect(click);
    EXPECT_TRUE(reached) << "the click did not reach " << key;
    if (!reached) return nullptr;
    QApplication::processEvents();
    displaytest::Keys("F2");
    const bool opened =
        displaytest::WaitUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; });
    EXPECT_TRUE(opened) << "F2 opened no label editor on " << VehicleEditorForm::ItemKey(tree->currentItem());
    return opened ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
  }
};

}  // namespace feeditor::testing
