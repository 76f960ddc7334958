/*
 * Builds the output area, status line and progress bar, then puts the message UI, desktop and CAD
 * connector, either given in Parts or made and owned here, behind the services MainCommands runs
 * on. Every menu item, toolbar button and the Esc key calls into commands_, so commands_ must
 * exist before build_menus and build_toolbar run. The AutoCAD menu items and the toolbar button
 * are enabled or greyed together by update_autocad_state, which runs once the toolbar is built,
 * each time the menu opens and whenever the window becomes active. The first show centres the
 * window, the first setVisible(true) runs the commands' opening work and closes the splash, and
 * closing asks the commands first.
 */
#include "frontend/main/qt/main_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "frontend/main/cad/qt/pick_dialogs.hpp"
#include "frontend/main/cad/session_cad.hpp"
#include "frontend/main/qt/qt_desktop.hpp"
#include "frontend/main/qt/qt_message_ui.hpp"

namespace femain {

// The desktop given, with the caption also shown on this window.
class MainWindow::WindowDesktop final : public Desktop {
 public:
  WindowDesktop(QWidget& window, Desktop& inner) : window_(window), inner_(inner) {}
  std::string open_file(const FileDialogRequest& r) override { return inner_.open_file(r); }
  std::string save_file(const FileDialogRequest& r) override { return inner_.save_file(r); }
  std::string browse_folder(std::string_view p, const std::string& s) override { return inner_.browse_folder(p, s); }
  void show_about() override { inner_.show_about(); }
  void show_settings(const std::string& t) override { inner_.show_settings(t); }
  // The only member that does more than forward: this window's title is set here whatever the
  // inner desktop does with the caption.
  void set_caption(const std::string& caption) override {
    window_.setWindowTitle(ui_text(caption));
    inner_.set_caption(caption);
  }
  void set_busy_pointer(bool busy) override { inner_.set_busy_pointer(busy); }
  void show_now() override { inner_.show_now(); }
  void watch_program(pid_t pid, std::function<void(int)> ended) override {
    inner_.watch_program(pid, std::move(ended));
  }
  void show_file(const ViewedFile& file) override { inner_.show_file(file); }
  void edit_vehicles(fecore::VehicleListObject& list) override { inner_.edit_vehicles(list); }

 private:
  QWidget& window_;
  Desktop& inner_;
};

// The pick dialogs over the window, and its place among the windows.
class MainWindow::WindowCad final : public CadWindow {
 public:
  WindowCad(MainWindow& window, fecore::MessageUi& ui) : window_(window), ui_(ui) {}
  // Both details dialogs open over this window and report through the same message UI the commands
  // use.
  bool show_path_details(fecad::CadLink& link, fecore::VehicleListObject& list) override {
    return fecad::ShowPathDetails(&window_, link, list, ui_);
  }
  bool show_template_details(fecad::CadLink& link, fecore::VehicleListObject& list) override {
    return fecad::ShowTemplateDetails(&window_, link, list, ui_);
  }
  void bring_to_front() override { window_.raise(); }
  void activate() override { window_.activateWindow(); }

 private:
  MainWindow& window_;
  fecore::MessageUi& ui_;
};

MainWindow::MainWindow(Parts parts, QWidget* parent) : QMainWindow(parent), parts_(std::move(parts)) {
  setWindowTitle("Kurvo");
  resize(900, 600);
  // With tracking on, mouseMoveEvent arrives without a button held, so a plain move over the
  // window clears the status text.
  setMouseTracking(true);

  output_area_ = new QPlainTextEdit(this);
  output_area_->setObjectName("txtOutput");
  output_area_->setReadOnly(true);
  output_area_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Both bars stay shown, so the text area does not change its layout as output grows past its
  // edges.
  output_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  output_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  output_area_->setFont(font);
  setCentralWidget(output_area_);

  // A long text keeps its file names whole in view (its whole on the tool
  // tip), never widening the window.
  status_label_ = new platform::ElidedLabel(this);
  status_label_->setObjectName("labStatus");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("prbProgress");
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(200);
  progress_->hide();
  statusBar()->addWidget(status_label_, 1);
  statusBar()->addPermanentWidget(progress_);

  // A null ui means this window makes and owns a QtMessageUi; parts_.ui then points at it, and
  // later steps read only parts_.ui.
  if (parts_.ui == nullptr) {
    own_ui_ = std::make_unique<QtMessageUi>(this);
    parts_.ui = own_ui_.get();
  }
  // As with the UI: the window's own QtDesktop is made only when none is given, taking the version
  // text and vehicle editor from Parts.
  if (parts_.desktop == nullptr) {
    own_desktop_ = std::make_unique<QtDesktop>(this, parts_.version_text, parts_.vehicle_editor);
    parts_.desktop = own_desktop_.get();
  }
  // Must come after parts_.desktop is settled; every caption the commands set then also becomes
  // this window's title.
  desktop_ = std::make_unique<WindowDesktop>(*this, *parts_.desktop);
  output_ = std::make_unique<OutputArea>(*output_area_);
  // MainCommands holds references to all of these. commands_ is declared after the other owned
  // parts, so it is destroyed first and never outlives them.
  commands_ = std::make_unique<MainCommands>(MainCommands::Services{
      *parts_.ui, *this, *output_, *desktop_, parts_.dialogs, parts_.job_files, parts_.settings});
  // With no connector given, the session comes from the environment and points are asked for with
  // AskPointInWindow.
  if (parts_.cad == nullptr) {
    own_cad_ = std::make_unique<fecad::SessionConnector>(fecad::SessionConnector::session_from_environment(),
                                                         fecad::AskPointInWindow);
    parts_.cad = own_cad_.get();
  }
  cad_window_ = std::make_unique<WindowCad>(*this, *parts_.ui);
  commands_->SetCad(parts_.cad, cad_window_.get());

  // Menus before toolbar: autocad_actions_ then holds the two menu items first and the toolbar
  // button last, and the toolbar's update already covers all three.
  build_menus();
  build_toolbar();

  // Esc sets the break flag wherever the focus is.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // A window shortcut fires while any widget of this window has the focus, so Esc reaches the
  // break flag from the output area too.
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, [this] { commands_->SetBreakFromFunction(true); });
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menus() {
  MainCommands& c = *commands_;
  // The window is the connection's context, so no action calls a command once the window is gone.
  const auto add = [this](QMenu* menu, const char* caption, auto&& action) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    connect(a, &QAction::triggered, this, std::forward<decltype(action)>(action));
    return a;
  };
  // The item stays in the menu but can neither be seen nor chosen.
  const auto hidden = [](QMenu* menu, const char* caption) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setVisible(false);
    a->setEnabled(false);
  };

  QMenu* file = menuBar()->addMenu("&File");
  add(file, "&New", [&c] { c.NewJob(); });
  add(file, "&Load ...", [&c] { c.LoadJob(); });
  hidden(file, "Se&lect ...");
  add(file, "&Save", [&c] { (void)c.SaveJob(); });
  add(file, "Save &As ...", [&c] { (void)c.SaveJobAs(); });
  file->addSeparator();
  add(file, "E&xit", [this] { close(); });

  QMenu* edit = menuBar()->addMenu("&Edit");
  add(edit, "Kurvo &data ...", [&c] { c.EditJobData(); });
  add(edit, "&Vehicles ...", [&c] { c.EditVehicles(); });

  options_menu_ = menuBar()->addMenu("&Options");
  add(options_menu_, "&Run Kurvo", [&c] { c.RunKurvo(); });
  QAction* preview = add(options_menu_, "&Preview Plot", [&c] { c.PreviewPlot(); });
  hidden(options_menu_, "View &Data File");
  add(options_menu_, "View &Output File", [&c] { c.ViewOutputFile(); });
  // Made like the others, then hidden and disabled, so the menu offers no way to view the status
  // file.
  QAction* status_file = add(options_menu_, "View &Status File", [&c] { c.ViewStatusFile(); });
  status_file->setVisible(false);
  status_file->setEnabled(false);
  options_menu_->addSeparator();
  QMenu* properties = options_menu_->addMenu("Properties");
  add(properties, "Set user data folder", [&c] { c.ChooseDataFolder(); });
  add(properties, "Display Kurvo settings", [&c] { c.ShowSettings(); });
  // The preview item is enabled afresh each time the menu opens, from the commands' current state.
  connect(options_menu_, &QMenu::aboutToShow, this, [&c, preview] { preview->setEnabled(c.PreviewPlotEnabled()); });

  autocad_menu_ = menuBar()->addMenu("&AutoCAD");
  QAction* pick = autocad_menu_->addAction("&Select Steering Path From AutoCAD drawing ...");
  QAction* templ = autocad_menu_->addAction("&Turning Template ...");
  connect(pick, &QAction::triggered, this, [&c] { c.SelectSteeringPath(); });
  connect(templ, &QAction::triggered, this, [&c] { c.TurningTemplateFromAutoCAD(); });
  autocad_menu_->setToolTipsVisible(true);
  autocad_actions_ = {pick, templ};
  // Each opening asks again whether a CAD session answers, and a reason for greying is also put on
  // the status line.
  connect(autocad_menu_, &QMenu::aboutToShow, this, [this] {
    const QString why = update_autocad_state();
    if (!why.isEmpty()) status_label_->setFullText(why);
  });

  QMenu* help = menuBar()->addMenu("&Help");
  QAction* contents = add(help, "&Contents ...", [&c] { c.ShowHelpContents(); });
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  add(help, "&About Kurvo ...", [&c] { c.ShowAbout(); });
}

void MainWindow::build_toolbar() {
  QToolBar* bar = addToolBar("Toolbar");
  bar->setObjectName("tbToolBar");
  bar->setMovable(false);
  // Each row gives the key handed to ToolbarButton, the style's standard icon, the tool tip and
  // the What's This text.
  const struct {
    const char* key;
    QStyle::StandardPixmap picture;
    const char* tip;
    const char* description;
  } buttons[] = {
      {"FileNew", QStyle::SP_FileIcon, "New", "File New"},
      {"FileLoad", QStyle::SP_DialogOpenButton, "Load", "Load"},
      {"FileSave", QStyle::SP_DialogSaveButton, "Save", "File save"},
      {"ACADSelectSPath", QStyle::SP_ArrowUp, "Select Steering Path from AutoCAD Drawing",
       "Select Steering Path from"},
      {"OptionsRunKurvo", QStyle::SP_MediaPlay, "Run Kurvo", "Run Kurvo"},
      {"OptionsPreviewPlot", QStyle::SP_FileDialogContentsView, "Preview Plot", "Preview Plot"},
      {"OptionsViewOutputFile", QStyle::SP_FileDialogDetailedView, "View Output File", "View Output File"},
      {"OptionsViewStatusFile", QStyle::SP_FileDialogInfoView, "View status file", "View status file"},
  };
  for (const auto& b : buttons) {
    QAction* a = bar->addAction(style()->standardIcon(b.picture), QString());
    a->setObjectName(QString::fromLatin1(b.key));
    a->setToolTip(QString::fromLatin1(b.tip));
    a->setWhatsThis(QString::fromLatin1(b.description));
    // The key is copied so the lambda owns it rather than pointing into the table.
    const std::string key = b.key;
    connect(a, &QAction::triggered, this, [this, key] { commands_->ToolbarButton(key); });
    // Only the steering path button follows the AutoCAD state; the AutoCAD menu has no toolbar
    // button for the turning template.
    if (key == "ACADSelectSPath") autocad_actions_.append(a);
  }
  (void)update_autocad_state();
}

// An empty reason enables the actions. A reason "x" from AutoCadDisabledReason greys them and
// gives "AutoCAD cannot be found: x.", which is also returned.
QString MainWindow::update_autocad_state() {
  const std::string why = commands_->AutoCadDisabledReason();
  const QString reason = why.empty() ? QString() : ui_text("AutoCAD cannot be found: " + why + ".");
  for (QAction* a : autocad_actions_) {
    // The caption (a menu item's text, a button's first tool tip) stays
    // before the reason.
    QString tip = a->property("tip").toString();
    // The first tool tip is kept in the "tip" property, so repeated updates add the reason to the
    // caption once rather than piling reasons up.
    if (tip.isEmpty()) {
      tip = a->toolTip();
      a->setProperty("tip", tip);
    }
    a->setEnabled(why.empty());
    a->setToolTip(why.empty() ? tip : tip + "\n" + reason);
    // An empty reason clears the status tip when the actions become enabled again.
    a->setStatusTip(reason);
  }
  return reason;
}

void MainWindow::changeEvent(QEvent* event) {
  // The base handling comes first; activation then rechecks the AutoCAD state.
  QMainWindow::changeEvent(event);
  // Back from another program (a CAD program started or ended meanwhile).
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) (void)update_autocad_state();
}

void MainWindow::set_status_text(std::string_view text) { status_label_->setFullText(ui_text(text)); }

// QProgressBar leaves its value unchanged for a number outside the 0 to 100 range set above.
void MainWindow::set_percentage(std::int16_t percentage) { progress_->setValue(percentage); }

void MainWindow::show_progress_bar(bool shown) { progress_->setVisible(shown); }

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // placed_ limits the centring to the first show; later shows keep where the user moved the
  // window.
  if (placed_) return;
  placed_ = true;
  if (splash_ != nullptr) splash_->repaint();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // Centres within the screen's full geometry: a 900 by 600 window on a 1920 by 1080 screen goes
    // to (510, 240).
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
}

void MainWindow::setVisible(bool visible) {
  QMainWindow::setVisible(visible);  // the show event comes before the window is on the screen
  // opened_ keeps the opening work to the first showing; hiding and showing again does not repeat
  // it.
  if (!visible || opened_) return;
  opened_ = true;
  commands_->Open();
  // The splash closes only after Open returns, so it covers the whole opening work.
  if (splash_ != nullptr) splash_->close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Close decides: when it returns false the event is ignored and the window stays open.
  if (commands_->Close())
    event->accept();
  else
    event->ignore();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  // Any move over the window clears the status text before the base class handles the event.
  set_status_text({});
  QMainWindow::mouseMoveEvent(event);
}

}  // namespace femain
