/*
 * Builds the two-page tabbed window over a SteeringPathWizard and keeps it in step with the
 * wizard. Each user action calls one wizard command and then Refresh. Refresh rewrites the
 * headings, checks, enabled states, vehicle lists and segment table from the wizard's state.
 * Refresh itself sets list rows and table cells, so refreshing_ makes the change signals it fires
 * return early; otherwise stale positions would be fed back into the wizard. A focus-change hook
 * turns to the page that holds the focused widget, and PagedFocusOrder drives Tab across both
 * pages.
 */
#include "frontend/main/dialogs/steering_path_dialog.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frontend/main/dialogs/plot_details_dialog.hpp"

namespace fedialogs {
namespace {

// Twips of the grid's layout to pixels, allowing for a desktop font that is
// larger than the small dialog font the widths were made for.
int twips(int t) { return t / 12; }

}  // namespace

SteeringPathDialog::SteeringPathDialog(fecore::KurvoDataObject& job, const fecore::VehicleListObject& vehicles,
                                       fecore::MessageUi& ui, QWidget* parent, PlotDetailsOpener* plot_details)
    : QDialog(parent) {
  // Without an opener from the caller, the dialog makes and owns a Qt one. own_opener_ is declared
  // before wizard_, so it is destroyed after the wizard that holds a reference to it.
  if (plot_details == nullptr) {
    own_opener_ = std::make_unique<QtPlotDetailsOpener>(ui, this);
    plot_details = own_opener_.get();
  }
  wizard_ = std::make_unique<SteeringPathWizard>(job, vehicles, ui, *plot_details);
  setWindowTitle(QStringLiteral("Zelvo Way Data Sets"));
  setModal(true);

  status_ = new QLabel;
  status_->setFrameShape(QFrame::StyledPanel);
  status_->setMinimumHeight(20);
  // The binder connects the field edits to the wizard's fields and is given a callback that runs
  // Refresh.
  binder_ = new FieldBinder(wizard_->fields(), status_, this, {{}, {}, [this] { Refresh(); }});

  const auto new_edit = [this](int f) {
    auto* e = new QLineEdit;
    binder_->Bind(f, e);
    return e;
  };
  std::array<QLineEdit*, 9> edits{};
  // Edit f is bound to wizard field f, so field constants such as kStartX index both the edits and
  // the binder.
  for (int f = 0; f < 9; ++f) edits[static_cast<std::size_t>(f)] = new_edit(f);

  // Captions follow the order of the Button enum, which indexes buttons_.
  static const std::array<const char*, kButtonCount> captions = {
      "<< Previous", "Next >>", "Delete", "Cancel", "Finish", ">> ADD >>", "<< REMOVE <<", "Plot Details ...",
      "Add", "Remove", "Update"};
  for (int b = 0; b < kButtonCount; ++b) buttons_[static_cast<std::size_t>(b)] = MakeButton(captions[static_cast<std::size_t>(b)]);

  QFont heading_font = font();
  heading_font.setPointSizeF(13.5);
  for (auto& h : headings_) {
    h = new QLabel;
    h->setAlignment(Qt::AlignCenter);
    h->setFont(heading_font);
  }

  // Page "General".
  auto* general = new QWidget;
  auto* g = new QGridLayout(general);
  g->addWidget(headings_[0], 0, 0, 1, 3);
  available_ = new QListWidget;
  applied_ = new QListWidget;
  g->addWidget(new QLabel(QStringLiteral("Available Vehicles")), 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Vehicles that apply to this Steering Path, Template")), 1, 2);
  g->addWidget(available_, 2, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(buttons_[kAddVehicle]);
  middle->addWidget(buttons_[kRemoveVehicle]);
  middle->addStretch();
  g->addLayout(middle, 2, 1);
  g->addWidget(applied_, 2, 2);
  g->addWidget(buttons_[kPlotDetails], 3, 2, Qt::AlignRight);
  auto* start = new QGroupBox(QStringLiteral("Start position of Steering Path / Turning Template"));
  auto* sl = new QGridLayout(start);
  const std::array<const char*, 3> start_labels = {"X : ", "Y : ", "Bearing : "};
  for (int i = 0; i < 3; ++i) {
    sl->addWidget(new QLabel(QString::fromLatin1(start_labels[static_cast<std::size_t>(i)])), i, 0);
    sl->addWidget(edits[static_cast<std::size_t>(kStartX + i)], i, 1);
  }
  g->addWidget(start, 4, 0);
  auto* type_frame = new QGroupBox(QStringLiteral("Type of Path"));
  auto* tl = new QVBoxLayout(type_frame);
  path_type_[0] = new QRadioButton(QStringLiteral("Define Steering path segments"));
  path_type_[1] = new QRadioButton(QStringLiteral("Define Turning Template"));
  auto* type_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    tl->addWidget(path_type_[static_cast<std::size_t>(i)]);
    type_group->addButton(path_type_[static_cast<std::size_t>(i)], i);
  }
  g->addWidget(type_frame, 4, 2);
  g->setRowStretch(2, 1);

  // Page "Steering Path / Turning Template Details".
  auto* details = new QWidget;
  auto* d = new QGridLayout(details);
  d->addWidget(headings_[1], 0, 0, 1, 2);
  segment_frame_ = new QGroupBox(QStringLiteral("Segment Details"));
  auto* seg = new QGridLayout(segment_frame_);
  // This row count is only a starting value; Refresh sets it from the wizard's grid each time.
  grid_ = new QTableWidget(2, 4);
  grid_->setHorizontalHeaderLabels({QStringLiteral("Segment No."), QStringLiteral("Radius"), QStringLiteral("Angle"),
                                    QStringLiteral("Length")});
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With twips dividing by 12, the number column is 100 pixels and each other column 91 (1100 / 12
  // rounds down). The table is 404 + 4 = 408 pixels wide.
  grid_->setColumnWidth(0, twips(1200));
  for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, twips(1100));
  grid_->setFixedWidth(twips(4850) + 4);
  // The table takes the frame's height; the fields and buttons stand at its top.
  grid_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  // The table spans rows 0 to 4 of the frame's layout and row 4 takes the extra height, so the
  // labels, edits and buttons in rows 0 to 3 stay at the top.
  seg->addWidget(grid_, 0, 0, 5, 1);
  seg->setRowStretch(4, 1);
  const std::array<const char*, 3> segment_labels = {"Radius (m) : ", "Angle (degrees) : ", "Length (m) : "};
  for (int i = 0; i < 3; ++i) {
    seg->addWidget(new QLabel(QString::fromLatin1(segment_labels[static_cast<std::size_t>(i)])), i, 1);
    seg->addWidget(edits[static_cast<std::size_t>(kSegmentRadius + i)], i, 2);
  }
  auto* seg_buttons = new QHBoxLayout;
  seg_buttons->addWidget(buttons_[kAddSegment]);
  seg_buttons->addWidget(buttons_[kRemoveSegment]);
  seg_buttons->addWidget(buttons_[kUpdateSegment]);
  seg->addLayout(seg_buttons, 3, 1, 1, 2);
  d->addWidget(segment_frame_, 1, 0, 1, 2);
  d->setRowStretch(1, 1);
  auto* friction_row = new QHBoxLayout;
  friction_label_ = new QLabel(QStringLiteral("Coefficient of Friction : "));
  friction_row->addWidget(friction_label_);
  friction_row->addWidget(edits[kPathFriction]);
  friction_row->addStretch();
  d->addLayout(friction_row, 2, 0, 1, 2);
  side_frame_ = new QGroupBox(QStringLiteral("Side of Swept Path"));
  auto* side_layout = new QVBoxLayout(side_frame_);
  side_[0] = new QRadioButton(QStringLiteral("Left side of steering path"));
  side_[1] = new QRadioButton(QStringLiteral("Right side of steering path"));
  auto* side_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    side_layout->addWidget(side_[static_cast<std::size_t>(i)]);
    side_group->addButton(side_[static_cast<std::size_t>(i)], i);
  }
  d->addWidget(side_frame_, 3, 0);
  template_frame_ = new QGroupBox(QStringLiteral("Turning Template"));
  auto* tt = new QGridLayout(template_frame_);
  tt->addWidget(new QLabel(QStringLiteral("Radius (m) : ")), 0, 0);
  tt->addWidget(edits[kTemplateRadius], 0, 1);
  tt->addWidget(new QLabel(QStringLiteral("Coefficient of Friction : ")), 1, 0);
  tt->addWidget(edits[kTemplateFriction], 1, 1);
  d->addWidget(template_frame_, 3, 1);

  tabs_ = new QTabWidget;
  tabs_->addTab(general, QStringLiteral("General"));
  tabs_->addTab(details, QStringLiteral("Steering Path / Turning Template Details"));

  auto* row = new QHBoxLayout;
  for (int b = kPrevious; b <= kFinish; ++b) row->addWidget(buttons_[static_cast<std::size_t>(b)]);
  auto* top = new QVBoxLayout(this);
  top->addWidget(tabs_);
  top->addLayout(row);
  top->addWidget(status_);

  // Pages that follow the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{path_type_[0], path_type_[1], available_, applied_,
                                                    buttons_[kAddVehicle], buttons_[kRemoveVehicle],
                                                    buttons_[kPlotDetails], edits[kStartX], edits[kStartY],
                                                    edits[kStartBearing]}) {
    // page_of_ maps each widget to its tab index; FocusChanged uses it to show the page of
    // whatever gets the focus.
    page_of_[w] = 0;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{side_[0], side_[1], grid_, buttons_[kAddSegment],
                                                    buttons_[kRemoveSegment], buttons_[kUpdateSegment],
                                                    edits[kSegmentRadius], edits[kSegmentAngle], edits[kSegmentLength],
                                                    edits[kPathFriction], edits[kTemplateRadius],
                                                    edits[kTemplateFriction]}) {
    page_of_[w] = 1;
  }
  // The connection is kept so the destructor can cut it before the child widgets are destroyed.
  focus_connection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });

  // Focus order, from page to page; Tab leaves the segment grid like any
  // other control.
  grid_->setTabKeyNavigation(false);
  // focusNextPrevChild hands Tab and Shift+Tab to this order first. The list runs from the tab bar
  // through the controls of both pages to the button row and the lists.
  focus_order_ = PagedFocusOrder(
      tabs_, {tabs_->tabBar(), edits[kStartX], edits[kStartY], edits[kStartBearing], path_type_[0], path_type_[1],
              edits[kSegmentRadius], edits[kSegmentAngle], edits[kSegmentLength], buttons_[kAddSegment],
              buttons_[kRemoveSegment], buttons_[kUpdateSegment], edits[kPathFriction], side_[0], side_[1],
              edits[kTemplateRadius], edits[kTemplateFriction], buttons_[kPrevious], buttons_[kNext],
              buttons_[kDelete], buttons_[kCancel], buttons_[kFinish], buttons_[kPlotDetails],
              buttons_[kRemoveVehicle], buttons_[kAddVehicle], applied_, available_, grid_});

  // What the user does.
  connect(type_group, &QButtonGroup::idClicked, this, [this](int id) {
    // Radio clicks need no refreshing_ check: idClicked comes only from user clicks, not from
    // setChecked in Refresh.
    wizard_->ChoosePathType(id);
    Refresh();
  });
  connect(side_group, &QButtonGroup::idClicked, this, [this](int id) {
    wizard_->ChooseSide(id);
    Refresh();
  });
  connect(available_, &QListWidget::currentRowChanged, this, [this](int r) {
    // Refresh changes the current row, and clearing the list reports row -1, so changes made
    // during Refresh are ignored.
    if (refreshing_) return;
    wizard_->SelectAvailable(r);
    Refresh();
  });
  connect(applied_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (refreshing_) return;
    wizard_->SelectApplied(r);
    Refresh();
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
    // r is -1 when Refresh clears the current cell. Table rows count from 0 and grid rows from 1,
    // so table row 0 is segment 1.
    if (refreshing_ || r < 0) return;
    wizard_->SelectGridRow(r + 1);
    Refresh();
  });
  // Each of these buttons runs one wizard command through a member pointer, followed by Refresh.
  const auto on = [this](Button b, void (SteeringPathWizard::*command)()) {
    connect(buttons_[b], &QPushButton::clicked, this, [this, command] { Run(command); });
  };
  on(kPrevious, &SteeringPathWizard::Previous);
  on(kNext, &SteeringPathWizard::Next);
  on(kDelete, &SteeringPathWizard::Delete);
  on(kAddVehicle, &SteeringPathWizard::AddVehicle);
  on(kRemoveVehicle, &SteeringPathWizard::RemoveVehicle);
  on(kPlotDetails, &SteeringPathWizard::PlotDetails);
  on(kAddSegment, &SteeringPathWizard::AddSegment);
  on(kRemoveSegment, &SteeringPathWizard::RemoveSegment);
  on(kUpdateSegment, &SteeringPathWizard::UpdateSegment);
  connect(buttons_[kFinish], &QPushButton::clicked, this, [this] {
    // The dialog closes with accept only when the wizard has validated and stored the data;
    // otherwise Refresh shows the state after the refusal.
    if (wizard_->Finish()) accept();
    Refresh();
  });
  connect(buttons_[kCancel], &QPushButton::clicked, this, [this] {
    // The dialog closes with reject only when the wizard's Cancel returns true.
    if (wizard_->Cancel()) reject();
    Refresh();
  });

  tabs_->setCurrentIndex(0);
  // The focus starts on the page tabs, shown as keyboard focus.
  tabs_->tabBar()->setFocus(Qt::TabFocusReason);
  Refresh();
  // Centring needs a screen; with none, the dialog keeps Qt's default size and place.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    // adjustSize first sets the size that rect() reports, so the dialog's centre lands on the
    // centre of the available screen area.
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The focus moves while the widgets go: no page follows it then.
SteeringPathDialog::~SteeringPathDialog() { disconnect(focus_connection_); }

void SteeringPathDialog::Run(void (SteeringPathWizard::*command)()) {
  (wizard_.get()->*command)();
  Refresh();
}

void SteeringPathDialog::FocusChanged(QWidget* now) {
  const auto it = page_of_.find(now);
  // Widgets not in page_of_, such as the tab bar and the button row, leave the page as it is.
  if (it != page_of_.end()) tabs_->setCurrentIndex(it->second);
}

void SteeringPathDialog::closeEvent(QCloseEvent* event) {
  // The title bar closes without storing anything, as Cancel does.
  event->accept();
  QDialog::closeEvent(event);
}

void SteeringPathDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);  // the control with the focus shows it from the start
}

bool SteeringPathDialog::focusNextPrevChild(bool next) {
  // The paged order moves the focus when it can; when Move returns false, Qt's default chain is
  // used.
  return focus_order_.Move(next) || QDialog::focusNextPrevChild(next);
}

void SteeringPathDialog::keyPressEvent(QKeyEvent* event) {
  // Neither Esc nor Enter presses a button here.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Accepting the event keeps QDialog from handling it; QDialog would reject on Esc and press
    // the default button on Enter.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SteeringPathDialog::Refresh() {
  // Signals fired while Refresh writes the widgets can call back into it. The guard stops that
  // recursion and, together with the checks in the signal handlers, keeps those signals from
  // changing the wizard.
  if (refreshing_) return;
  refreshing_ = true;
  const SteeringPathWizard& w = *wizard_;
  const QString heading = ToQt(w.Heading());
  for (QLabel* h : headings_) h->setText(heading);
  binder_->Refresh();
  // path_type() and side() are 0 or 1, which are the indices of the radio buttons.
  path_type_[static_cast<std::size_t>(w.path_type())]->setChecked(true);
  side_[static_cast<std::size_t>(w.side())]->setChecked(true);

  // The segment controls, the path friction and the side all follow segments_enabled; the template
  // frame has its own flag.
  segment_frame_->setEnabled(w.segments_enabled());
  friction_label_->setEnabled(w.segments_enabled());
  binder_->edit(kPathFriction)->setEnabled(w.segments_enabled());
  side_frame_->setEnabled(w.segments_enabled());
  template_frame_->setEnabled(w.template_enabled());

  buttons_[kPrevious]->setEnabled(w.previous_enabled());
  buttons_[kNext]->setEnabled(w.next_enabled());
  buttons_[kAddVehicle]->setEnabled(w.add_enabled());
  buttons_[kRemoveVehicle]->setEnabled(w.remove_enabled());
  buttons_[kPlotDetails]->setEnabled(w.plot_details_enabled());

  // A list is rebuilt only when its texts differ, so an unchanged list keeps its items and scroll
  // position. setCurrentRow(-1) leaves no current row when the wizard selects nothing.
  const auto show_list = [](QListWidget* list, const std::vector<std::string>& names, int selected) {
    QStringList items;
    for (const std::string& n : names) items << ToQt(n);
    QStringList now;
    for (int i = 0; i < list->count(); ++i) now << list->item(i)->text();
    if (now != items) {
      list->clear();
      list->addItems(items);
    }
    list->setCurrentRow(selected);
  };
  show_list(available_, w.available(), w.available_selected());
  show_list(applied_, w.applied(), w.applied_selected());

  const SegmentGrid& grid = w.grid();
  // The row count follows the grid, including its empty row when there are no segments. Every cell
  // is then replaced with a new centred item holding the grid's text.
  grid_->setRowCount(grid.rows());
  for (int r = 1; r <= grid.rows(); ++r) {
    const SegmentGrid::Row& row = grid.row(r);
    const std::array<const std::string*, 4> cells = {&row.number, &row.radius, &row.angle, &row.length};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(ToQt(*cells[static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignCenter);
      grid_->setItem(r - 1, c, item);
    }
  }
  // Only a segment is highlighted: the empty row of an empty table is none.
  if (grid.current() >= 1 && grid.current() <= grid.SegmentCount()) {
    // Grid rows count from 1 and table rows from 0, so current segment 2 is table row 1.
    grid_->setCurrentCell(grid.current() - 1, 0);
    grid_->selectRow(grid.current() - 1);
  } else {
    grid_->setCurrentCell(-1, -1);
    grid_->clearSelection();
  }
  // The flag is cleared last, so the handlers ignore every signal raised above.
  refreshing_ = false;
}

}  // namespace fedialogs
