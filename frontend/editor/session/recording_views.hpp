/*
 * Records in public fields what an EditorSession asks of each window part, so a test can read the
 * result after a call. The parts given an EventLog also append a line for some calls, such as
 * "data.Select vu100102" or "command VL_VehicleNode lv1001". Other calls, such as tooltips, button
 * states and bold marks, are only stored. RecordingEditorViews builds one of each part around a
 * single log and hands them to a session as its Views.
 */
#pragma once
// Stand-ins for the editor window's parts that record what the session asks
// of them, for the tests of every editor room. Views given one shared log
// also append their calls to it, so that the order across views shows.

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frontend/core/application/scripted_ui.hpp"
#include "frontend/drawing/recording_board.hpp"
#include "frontend/editor/session/editor_session.hpp"

namespace feeditor {

using EventLog = std::vector<std::string>;

// Each call is logged under the board's name and then passed on to RecordingBoard, so the board's
// own call list and drawing still fill as they would without the log.
class LoggingBoard : public fedrawing::RecordingBoard {
 public:
  // log_ is a reference, so the log must outlive the board.
  LoggingBoard(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}
  void DrgBrdInitialize() override {
    log_.push_back(name_ + ".DrgBrdInitialize");
    RecordingBoard::DrgBrdInitialize();
  }
  void RefreshDrawingBoard() override {
    log_.push_back(name_ + ".RefreshDrawingBoard");
    RecordingBoard::RefreshDrawingBoard();
  }
  void ShowWholeDrawing() override {
    log_.push_back(name_ + ".ShowWholeDrawing");
    RecordingBoard::ShowWholeDrawing();
  }

 private:
  std::string name_;
  EventLog& log_;
};

// Only ShowEntries and ShowIndex are logged, each with its index. The tooltip and the two button
// states are only kept for tests to read.
class RecordingUnitSelector : public UnitSelectorView {
 public:
  explicit RecordingUnitSelector(EventLog& log) : log_(log) {}
  void ShowEntries(const std::vector<std::string>& e, int i) override {
    entries = e;
    index = i;
    log_.push_back("selector.ShowEntries " + std::to_string(i));
  }
  void ShowIndex(int i) override {
    index = i;
    log_.push_back("selector.ShowIndex " + std::to_string(i));
  }
  void SetTooltip(const std::string& text) override { tooltip = text; }
  void SetNavButtons(bool p, bool n) override {
    previous_enabled = p;
    next_enabled = n;
  }

  std::vector<std::string> entries;
  // -1 until the session shows a selection; this is the same "none" that ShowEntries takes.
  int index = -1;
  std::string tooltip;
  bool previous_enabled = false;
  bool next_enabled = false;

 private:
  EventLog& log_;
};

// Two of these, named "list" and "data", share one log, so a test sees the order of calls across
// both trees.
class RecordingTreeView : public EditorTreeView {
 public:
  RecordingTreeView(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}
  void ShowTree(const TreeNode& root) override {
    // A whole copy of the tree, so a test can walk its nodes after the session has moved on.
    shown = root;
    log_.push_back(name_ + ".ShowTree");
  }
  void Clear() override {
    // A default TreeNode; tests read an emptied tree as one with no children.
    shown = TreeNode();
    log_.push_back(name_ + ".Clear");
  }
  // Only the last key is kept, since one node is bold at a time.
  void MarkBold(const std::string& key) override { bold = key; }
  void ExpandNode(const std::string& key) override {
    expanded.insert(key);
    log_.push_back(name_ + ".Expand " + key);
  }
  void EnsureVisible(const std::string& key) override { visible = key; }
  void SelectNode(const std::string& key) override {
    selected = key;
    log_.push_back(name_ + ".Select " + key);
  }
  void Refresh() override { ++refreshes; }
  void ShowNodeBlue(const std::string& key) override { blue.push_back(key); }

  TreeNode shown;
  std::string bold;
  std::string visible;
  std::string selected;
  // A set, so expanding a node twice leaves one entry, while the log still gets both calls.
  std::set<std::string> expanded;
  // Every key in call order, with duplicates kept.
  std::vector<std::string> blue;
  int refreshes = 0;

 private:
  std::string name_;
  EventLog& log_;
};

class RecordingPaneTexts : public PaneTextsView {
 public:
  // The five PaneItem values index tooltips 0 through 4.
  void SetTooltip(PaneItem item, const std::string& text) override { tooltips[static_cast<int>(item)] = text; }
  void SetVehicleViewTitle(const std::string& text) override { vehicle_view_title = text; }
  void SetStatusPanel(int panel, const std::string& text) override {
    // Only panel 1 is kept; text for any other panel is dropped.
    if (panel == 1) status_panel_1 = text;
  }
  [[nodiscard]] const std::string& tooltip(PaneItem item) const { return tooltips[static_cast<int>(item)]; }

  std::string tooltips[5];
  std::string vehicle_view_title;
  // Starts non-empty, so a test can tell that the session wrote an empty text to panel 1, as
  // reopening does.
  std::string status_panel_1 = "(untouched)";
};

class RecordingPointer : public PointerView {
 public:
  void SetBusy(bool busy) override {
    busy_now = busy;
    // Fires only on the turn to busy, not on SetBusy(false), so the test's action runs while the
    // session is working.
    if (busy && on_busy) on_busy();
  }
  bool busy_now = false;
  // Called each time the pointer turns busy (a test acts there, as another
  // program would while the editor works).
  std::function<void()> on_busy;
};

class RecordingHooks : public EditorHooks {
 public:
  explicit RecordingHooks(EventLog& log) : log_(log) {}
  void ExecuteEditorCommand(std::string_view key, const std::string& argument) override {
    // Stored in order with both key and argument; tests compare the whole list.
    commands.emplace_back(std::string(key), argument);
    log_.push_back("command " + std::string(key) + " " + argument);
  }
  // Counted but not logged.
  void DisableSelectionCommands() override { ++disables; }
  void ShowVehiclePanes() override { log_.push_back("ShowVehiclePanes"); }
  bool SaveLoadedVehicle() override {
    // The attempt is counted before any failure is thrown, so saves includes saves that failed.
    ++saves;
    // A non-empty save_failure takes precedence over save_result.
    if (!save_failure.empty()) throw std::runtime_error(save_failure);
    return save_result;
  }

  std::vector<std::pair<std::string, std::string>> commands;
  int disables = 0;
  int saves = 0;
  bool save_result = true;
  // When set, the save fails on the way with this text.
  std::string save_failure;

 private:
  EventLog& log_;
};

// A whole set of recording parts, ready for a session.
struct RecordingEditorViews {
  // Declared first because members are built in declaration order: the log must exist before the
  // parts below take references to it.
  EventLog log;
  LoggingBoard unit_board{"unit", log};
  LoggingBoard vehicle_board{"vehicle", log};
  RecordingUnitSelector unit_selector{log};
  RecordingTreeView list_tree{"list", log};
  RecordingTreeView data_tree{"data", log};
  RecordingPaneTexts panes;
  RecordingPointer pointer;
  RecordingHooks hooks{log};
  fecore::ScriptedMessageUi ui;

  // The Views refer to these members, so this object must outlive any session given them.
  EditorSession::Views views() {
    return EditorSession::Views{unit_board, vehicle_board, unit_selector, list_tree, data_tree,
                                panes,      pointer,       hooks,         ui};
  }
};

}  // namespace feeditor
