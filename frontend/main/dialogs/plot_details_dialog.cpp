/*
 * The Qt window over PlotDetailsForm. The constructor builds three tab pages of edits, option
 * groups, the unit-points grid and buttons, and binds the fourteen line edits to the form's fields
 * through FieldBinder. It then wires the controls' signals to form calls, most of them followed by
 * Refresh. Refresh copies the form's state back onto the widgets while refreshing_ is set, so that
 * handlers fired by its own changes do nothing. Tab and Shift+Tab follow a PagedFocusOrder across
 * the pages, and an application-wide focusChanged connection brings the page of a newly focused
 * control to the front.
 */
#include "frontend/main/dialogs/plot_details_dialog.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "frontend/main/dialogs/number_text.hpp"

namespace fedialogs {
PlotDetailsDialog::PlotDetailsDialog(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details,
                                     fecore::MessageUi& ui, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<PlotDetailsForm>(vehicle, details, ui)) {
  setWindowTitle(ToQt(form_->Title()));
  setModal(true);
  status_ = new QLabel;
  status_->setFrameShape(QFrame::StyledPanel);
  status_->setMinimumHeight(20);
  status_->setWordWrap(true);
  // Of the three callbacks in the braces, only the third is given; it re-runs Refresh.
  binder_ = new FieldBinder(form_->fields(), status_, this, {{}, {}, [this] { Refresh(); }});
  std::array<QLineEdit*, 14> edits{};
  // The index f is a PlotDetailsField value, so edits[kPlotLabel] is the edit bound to field 2.
  // The count of 14 covers kAutoScale (0) through kVehicleInk (13).
  for (int f = 0; f < 14; ++f) {
    auto* e = new QLineEdit;
    binder_->Bind(f, e);
    edits[static_cast<std::size_t>(f)] = e;
  }
  // Puts the caption in column 0 and the edit for `field` in column 1 of the given row.
  const auto labelled = [&edits](QGridLayout* layout, int row, const char* caption, int field) {
    layout->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
    layout->addWidget(edits[static_cast<std::size_t>(field)], row, 1);
  };

  // Tab "Plot Environment".
  auto* environment = new QWidget;
  auto* ev = new QGridLayout(environment);
  auto* options = new QGroupBox(QStringLiteral("Plot Options"));
  auto* ol = new QGridLayout(options);
  offtrack_ = new QCheckBox(QStringLiteral("Produce a tabulation of offtrack and steering path distances"));
  ol->addWidget(offtrack_, 0, 0, 1, 2);
  labelled(ol, 1, "Plot Vehicle interval (m) : ", kPlotInterval);
  labelled(ol, 2, "Plot Label : ", kPlotLabel);
  ev->addWidget(options, 0, 0, 1, 2);
  auto* swept = new QGroupBox(QStringLiteral("Plot Swept Path"));
  auto* swl = new QVBoxLayout(swept);
  swept_[0] = new QRadioButton(QStringLiteral("Use points selected automatically"));
  swept_[1] = new QRadioButton(QStringLiteral("Define points on vehicle "));
  // The button ids 0 and 1 reach ChooseSwept through idClicked and match the indexes of swept_.
  auto* swept_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    swl->addWidget(swept_[static_cast<std::size_t>(i)]);
    swept_group->addButton(swept_[static_cast<std::size_t>(i)], i);
  }
  ev->addWidget(swept, 1, 0, 1, 2);
  auto* setting = new QGroupBox(QStringLiteral("Plot Settings"));
  auto* stl = new QVBoxLayout(setting);
  setting_[0] = new QRadioButton(QStringLiteral("Automatically calculate drawing area and plot orientation"));
  setting_[1] = new QRadioButton(QStringLiteral("Specify drawing area and plot orientation"));
  auto* setting_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    stl->addWidget(setting_[static_cast<std::size_t>(i)]);
    setting_group->addButton(setting_[static_cast<std::size_t>(i)], i);
  }
  // Plot Settings and Scale Factor sit side by side in row 2, while the boxes above span both
  // columns.
  ev->addWidget(setting, 2, 0);
  scale_frame_ = new QGroupBox(QStringLiteral("Scale Factor"));
  auto* scl = new QGridLayout(scale_frame_);
  labelled(scl, 0, "Scale : ", kAutoScale);
  ev->addWidget(scale_frame_, 2, 1);

  // Tab "Define points on vehicle to plot".
  auto* points = new QWidget;
  auto* pl = new QGridLayout(points);
  grid_ = new QTableWidget(0, 4);
  grid_->setHorizontalHeaderLabels({QStringLiteral(" Vehicle\nUnit"), QStringLiteral(" Front Corners"),
                                    QStringLiteral(" Rear Corners"), QStringLiteral(" Max. Offtrack Points")});
  grid_->verticalHeader()->hide();
  // The grid is read-only: a row changes only through the option groups below and the Update
  // button.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  pl->addWidget(grid_, 0, 0, 1, 3);
  static const std::array<const char*, 3> frames = {"Front Corners of Vehicle Unit", "Rear Corners of Vehicle Unit",
                                                    "Maximum Offtrack Points on Vehicle Unit"};
  static const std::array<const char*, 4> words = {"None", "Left", "Right", "Both"};
  std::array<QButtonGroup*, 3> groups{};
  for (int g = 0; g < 3; ++g) {
    auto* frame = new QGroupBox(QString::fromLatin1(frames[static_cast<std::size_t>(g)]));
    auto* fl = new QGridLayout(frame);
    auto* group = new QButtonGroup(this);
    groups[static_cast<std::size_t>(g)] = group;
    // Each code from 0 to 3 is the button id that idClicked hands to ChooseOption, and it follows
    // the order of UnitPointsGrid::kWords.
    for (int code = 0; code < 4; ++code) {
      auto* option = new QRadioButton(QString::fromLatin1(words[static_cast<std::size_t>(code)]));
      points_options_[static_cast<std::size_t>(g)][static_cast<std::size_t>(code)] = option;
      group->addButton(option, code);
      // "None" and "Left" above, "Both" and "Right" below.
      const int row = code == 0 || code == 1 ? 0 : 1;
      // Traced: None (0) goes to row 0 column 0, Left (1) to row 0 column 1, Right (2) to row 1
      // column 1, and Both (3) to row 1 column 0.
      const int column = code == 0 || code == 3 ? 0 : 1;
      fl->addWidget(option, row, column);
      // FocusChanged reads this map to bring the points page forward when an option gets the
      // focus.
      tab_of_[option] = kPointsTab;
    }
    pl->addWidget(frame, 1, g);
  }
  update_ = MakeButton("Update");
  reset_ = MakeButton("Reset All");
  auto* pb = new QHBoxLayout;
  pb->addStretch();
  pb->addWidget(update_);
  pb->addWidget(reset_);
  pl->addLayout(pb, 2, 0, 1, 3);

  // Tab "Stationery".
  auto* stationery = new QWidget;
  auto* sv = new QGridLayout(stationery);
  // Builds a titled box with one caption-and-edit row per pair, in the order given.
  const auto frame = [&labelled](const char* title, std::initializer_list<std::pair<const char*, int>> rows) {
    auto* box = new QGroupBox(QString::fromLatin1(title));
    auto* layout = new QGridLayout(box);
    int r = 0;
    for (const auto& [caption, field] : rows) labelled(layout, r++, caption, field);
    return box;
  };
  sv->addWidget(frame("General", {{"Stationery Type Code : ", kStationeryCode}, {"Scale : ", kStationeryScale}}), 0, 0,
                1, 2);
  sv->addWidget(frame("Size of drawing area", {{"X (dim) : ", kAreaX}, {"Y (dim) : ", kAreaY}}), 1, 0);
  sv->addWidget(frame("Start tangent point of the first segment",
                      {{"Xbdr : ", kTangentX}, {"Ybdr : ", kTangentY}, {"Angle : ", kTangentAngle}}),
                1, 1);
  sv->addWidget(frame("To be used for steering path plot", {{"Pen Type Code : ", kPathPen}, {"Ink Type Code : ", kPathInk}}),
                2, 0);
  sv->addWidget(frame("To be used for zelvo way plot", {{"Pen Type Code : ", kVehiclePen}, {"Ink Type Code : ", kVehicleInk}}),
                2, 1);

  // Pages are added in the order of the Tab enum values (0, 1, 2), which setCurrentIndex and
  // setTabEnabled rely on.
  tabs_ = new QTabWidget;
  tabs_->addTab(environment, QStringLiteral("Plot Environment"));
  tabs_->addTab(points, QStringLiteral("Define points on vehicle to plot"));
  tabs_->addTab(stationery, QStringLiteral("Stationery"));

  ok_ = MakeButton("OK");
  cancel_ = MakeButton("Cancel");
  // Enter presses OK, or the button that has the focus.
  for (QPushButton* b : {update_, reset_, ok_, cancel_}) b->setAutoDefault(true);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* top = new QVBoxLayout(this);
  top->addWidget(tabs_);
  top->addLayout(buttons);
  top->addWidget(status_);

  // Controls left out of tab_of_ (the tab bar, OK, Cancel) never change the page when they take
  // the focus.
  for (int f : {kAutoScale, kPlotInterval, kPlotLabel}) tab_of_[edits[static_cast<std::size_t>(f)]] = kPlotEnvironmentTab;
  for (QWidget* w : std::initializer_list<QWidget*>{offtrack_, setting_[0], setting_[1], swept_[0], swept_[1]}) {
    tab_of_[w] = kPlotEnvironmentTab;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{grid_, update_, reset_}) tab_of_[w] = kPointsTab;
  // This loop relies on kStationeryCode to kVehicleInk being the consecutive values 3 to 13.
  for (int f = kStationeryCode; f <= kVehicleInk; ++f) tab_of_[edits[static_cast<std::size_t>(f)]] = kStationeryTab;
  // Stored so that the destructor can cut it; the previous focus widget is ignored.
  focus_connection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });

  connect(offtrack_, &QCheckBox::toggled, this, [this](bool ticked) {
    // setChecked in Refresh emits toggled; the refreshing_ check stops the form from being written
    // with the value it just gave.
    if (!refreshing_) form_->SetOfftrack(ticked);
  });
  // The setting decides whether the scale frame or the stationery page is enabled, so the widgets
  // are refreshed.
  connect(setting_group, &QButtonGroup::idClicked, this, [this](int id) {
    form_->ChooseSetting(id);
    Refresh();
  });
  connect(swept_group, &QButtonGroup::idClicked, this, [this](int id) {
    form_->ChooseSwept(id);
    Refresh();
  });
  for (int g = 0; g < 3; ++g) {
    // Only the form's working options change: the clicked button already shows the choice, and the
    // grid row stays as it is until Update.
    connect(groups[static_cast<std::size_t>(g)], &QButtonGroup::idClicked, this, [this, g](int code) {
      form_->points().ChooseOption(g, code);
    });
  }
  // Table rows are 0-based and the form's rows 1-based, so table row 0 is Show(1). r is negative
  // when no cell is current. setCurrentCell in Refresh emits this signal too, and the refreshing_
  // check keeps that from re-showing a row.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
    if (refreshing_ || r < 0) return;
    form_->points().Show(r + 1);
    Refresh();
  });
  connect(update_, &QPushButton::clicked, this, [this] {
    // A refused field stops the action; otherwise the options are written into the current row.
    if (!form_->fields().Commit()) return;
    form_->points().Update();
    Refresh();
  });
  connect(reset_, &QPushButton::clicked, this, [this] {
    // Resetting needs the fields committed first, just like Update.
    if (!form_->fields().Commit()) return;
    form_->ResetAll();
    Refresh();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Ok and Cancel return false when a field is refused, which keeps the dialog open; Refresh
    // then redraws it from the form.
    if (form_->Ok()) accept();
    Refresh();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (form_->Cancel()) reject();
    Refresh();
  });

  // Focus order: each page top to bottom, left to right, from page to page;
  // Tab leaves the points grid like any other control.
  grid_->setTabKeyNavigation(false);
  // The tab bar comes first, so Tab from OK or Cancel wraps around to the page tabs.
  std::vector<QWidget*> order = {tabs_->tabBar(),
                                 offtrack_,
                                 edits[kPlotInterval],
                                 edits[kPlotLabel],
                                 swept_[0],
                                 swept_[1],
                                 setting_[0],
                                 setting_[1],
                                 edits[kAutoScale],
                                 grid_};
  for (const auto& group : points_options_)
    for (int code : {0, 1, 3, 2}) order.push_back(group[static_cast<std::size_t>(code)]);  // None, Left; Both, Right
  order.insert(order.end(), {update_, reset_});
  for (int f : {kStationeryCode, kStationeryScale, kAreaX, kAreaY, kTangentX, kTangentY, kTangentAngle, kPathPen,
                kPathInk, kVehiclePen, kVehicleInk})
    order.push_back(edits[static_cast<std::size_t>(f)]);
  order.insert(order.end(), {ok_, cancel_});
  // The order is moved into PagedFocusOrder, which does all the stepping.
  focus_order_ = PagedFocusOrder(tabs_, std::move(order));

  // The start page is set before Refresh, which may then disable other pages.
  tabs_->setCurrentIndex(kPlotEnvironmentTab);
  Refresh();
  // The first control takes the focus, shown as keyboard focus.
  offtrack_->setFocus(Qt::TabFocusReason);
  // adjustSize runs first so that rect() has the final size; the dialog is then centred on the
  // available area of the primary screen, and it is not moved when there is none.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The focus moves while the widgets go: no page follows it then.
PlotDetailsDialog::~PlotDetailsDialog() { disconnect(focus_connection_); }

void PlotDetailsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);  // the control with the focus shows it from the start
}

bool PlotDetailsDialog::focusNextPrevChild(bool next) {
  // Move returns false when the focused control is not in the order or its page is going, so Qt's
  // own order applies.
  return focus_order_.Move(next) || QDialog::focusNextPrevChild(next);
}

void PlotDetailsDialog::FocusChanged(QWidget* now) {
  const auto it = tab_of_.find(now);
  // A null `now`, or a control left out of the map, finds nothing. A disabled page is never
  // brought forward.
  if (it != tab_of_.end() && tabs_->isTabEnabled(it->second)) tabs_->setCurrentIndex(it->second);
}

void PlotDetailsDialog::Refresh() {
  // Setting widget state emits signals whose handlers call Refresh again; the flag makes those
  // nested calls return at once.
  if (refreshing_) return;
  refreshing_ = true;
  const PlotDetailsForm& f = *form_;
  binder_->Refresh();
  offtrack_->setChecked(f.offtrack());
  // setting() and swept() are only ever 0 or 1, so the index stays within the two-element arrays.
  setting_[static_cast<std::size_t>(f.setting())]->setChecked(true);
  swept_[static_cast<std::size_t>(f.swept())]->setChecked(true);
  scale_frame_->setEnabled(f.scale_enabled());
  tabs_->setTabEnabled(kStationeryTab, f.stationery_enabled());
  // Disabling the page widget also disables its controls, so PagedFocusOrder passes over them.
  tabs_->widget(kStationeryTab)->setEnabled(f.stationery_enabled());
  tabs_->setTabEnabled(kPointsTab, f.points_enabled());
  tabs_->widget(kPointsTab)->setEnabled(f.points_enabled());

  const UnitPointsGrid& g = f.points();
  // The cells are rebuilt on each refresh; setItem deletes any item that was already in the cell.
  grid_->setRowCount(g.rows());
  for (int r = 1; r <= g.rows(); ++r) {
    // The first column shows the 1-based unit number in locale form, for example row 3 shows "3".
    auto* unit = new QTableWidgetItem(QString::fromStdString(FormatNumber(r, f.fields().locale())));
    unit->setTextAlignment(Qt::AlignCenter);
    grid_->setItem(r - 1, 0, unit);
    for (int c = 1; c <= 3; ++c) {
      const std::string_view word = g.cell(r, c);
      auto* item = new QTableWidgetItem(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())));
      item->setTextAlignment(Qt::AlignCenter);
      grid_->setItem(r - 1, c, item);
    }
  }
  if (g.rows() > 0) {
    // current() is 1-based, so row 2 of the form selects table row 1.
    grid_->setCurrentCell(g.current() - 1, 0);
    grid_->selectRow(g.current() - 1);
  }
  for (int group = 0; group < 3; ++group) {
    // The option codes are always 0 to 3 (they pass through option_of or start at 0), so the
    // lookup hits one of the four buttons.
    point_option(group, g.options()[static_cast<std::size_t>(group)])->setChecked(true);
  }
  refreshing_ = false;
}

void QtPlotDetailsOpener::ShowPlotDetails(const fecore::VehicleObject& vehicle, fecore::PlotDetailsObject& details) {
  // The dialog lives on the stack, and exec blocks until it closes. Its result is not read,
  // because Ok has already written the details.
  PlotDetailsDialog dialog(vehicle, details, ui_, parent_);
  dialog.exec();
}

}  // namespace fedialogs
