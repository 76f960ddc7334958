#pragma once
// The editor's operations on a session with recording window parts, scripted
// name dialogs, file pickers and messages, and a scratch folder that holds
// the custom vehicle file. A test fills `caller` and then opens the session.

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/editor/operations/editor_operations.hpp"
#include "frontend/editor/operations/tests/scripted_dialogs.hpp"
#include "frontend/editor/session/recording_views.hpp"
#include "platform/tests/temp_dir.hpp"

namespace feeditor::testing {

struct OperationsFixture {
  // The session opened on the caller's list; the custom vehicle file is
  // VEHICLES.CUS in the scratch folder.
  void open() {
    session.Open(caller);
    ops.SetCustomVehicleFile(dir.file("VEHICLES.CUS"));
  }

  testing_support::TempDir dir;
  fecore::VehicleListObject caller;
  RecordingEditorViews views;
  EditorSession session{views.views()};
  ScriptedNameDialog names;
  ScriptedFilePicker picker;
  fecore::RecordingStatusLine status;
  EditorOperations ops{{session, names, picker, status}};
  fecore::ScriptedMessageUi& ui = views.ui;
};

}  // namespace feeditor::testing
