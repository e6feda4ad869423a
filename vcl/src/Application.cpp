#include "vcl/Application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "ClassicStyle.h"
#include "CommandLine.h"
#include "ControlPeer.h"
#include "Dispatch.h"
#include "Display.h"
#include "Platform.h"
#include "StandardStreams.h"
#include "Style.h"
#include "Translations.h"
#include "vcl/BuiltInImage.h"
#include "vcl/NumberText.h"

namespace vcl {

namespace {

// The command line of a program that passes none: Qt wants the program's name as argv[0]
// (it names the window class).
int qtArgc = 1;
char* qtArgv[] = {detail::InvocationName(), nullptr};

// Qt's application object when this one made it. Neither it nor the application object
// is owned by a static: when the display goes away, Qt ends the process from inside the
// message loop, and exit handlers must then not destroy Qt's application under forms
// that still exist, nor forms on a dead connection. Run() ends both in order otherwise.
QApplication* ownedQtApplication = nullptr;

}  // namespace

TApplication* Application = new TApplication();

// The application shows the errors that escape the program's handlers.
TApplication::TApplication() {
  detail::SetErrorPresenter([this](const std::exception& E) { ShowException(E); });
}
TApplication::~TApplication() = default;

void TApplication::Initialize() { Initialize(qtArgc, qtArgv); }

void TApplication::Initialize(int& Argc, char** Argv) {
  // Before anything can open a file or a connection, and so take a missing standard
  // descriptor's number.
  detail::OpenClosedStandardDescriptors();
  if (QApplication::instance() == nullptr) {
    // The whole command line is answered before a display is needed: --help, --version,
    // and any error; Qt's own options are left for Qt.
    if (const auto status = detail::AnswerCommandLine(detail::ArgumentsOf(Argc, Argv)))
      std::exit(*status);
    detail::StartWithFonts([&] { ownedQtApplication = detail::StartQtApplication(Argc, Argv); });
  }
  // On Wayland the window's app id: the shell shows the launcher's name and icon for it,
  // and groups the window under its launcher. X11 windows show nothing of it.
  QGuiApplication::setDesktopFileName(detail::DesktopId());
  QApplication::setStyle(new detail::ClassicStyle());
  detail::LoadToolkitTranslations();
  QApplication::setPalette(detail::ClassicPalette());
  detail::ReadDecimalSeparator();
  // The program icon, compiled in as MAINICON, is the icon of every window: the 32 px one
  // from its XPM text and, where the build rendered them, the icon theme's other sizes as
  // pixels, so that a panel shows the size it needs rather than a scaled one. The pixels
  // are taken where they lie, in the format the window's property wants, so no image is
  // decoded, converted or copied for it: Qt reads them through QImage::bits(), which would
  // copy an image over read-only memory, so their arrays are writable (desktop/
  // icon_pixels.cpp) and are given as such; nothing writes them.
  QIcon icon;
  for (const TBuiltInImage* image : TBuiltInImage::FindAll("MAINICON")) {
    if (image->xpm != nullptr) {
      icon.addPixmap(QPixmap(image->xpm));
    } else if (image->pixels != nullptr) {
      const QImage pixels(reinterpret_cast<uchar*>(const_cast<std::uint32_t*>(image->pixels)),
                          image->width, image->height, image->width * 4, QImage::Format_ARGB32);
      icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
    }
  }
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void TApplication::AddForm(std::unique_ptr<TForm> Form, const detail::Bindings& B) {
  try {
    Form->LoadResource(B);
  } catch (const EFormError& e) {
    detail::WriteText(stderr, std::string(e.what()) + '\n');
    ShowException(e);
    std::exit(EXIT_FAILURE);
  }
  forms_.push_back(std::move(Form));
}

TForm* TApplication::MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

int TApplication::Run() {
  if (MainForm() == nullptr) return 0;
  MainForm()->SetIconText(title_);
  MainForm()->Show();
  detail::SetMessageLoopRunning(true);
  const int status = QApplication::exec();
  detail::SetMessageLoopRunning(false);
  // Closing the main window ends the program: the forms go first, then the Qt
  // application, while everything it relies on still exists (after main returns, the
  // order of static destruction is not Qt's to choose).
  forms_.clear();
  delete std::exchange(ownedQtApplication, nullptr);
  return status;
}

String TApplication::ErrorText(const String& Message) {
  const QString text = QString::fromStdString(Message);
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) return Message + ".";
  return Message;
}

void TApplication::ShowException(const std::exception& E) {
  QWidget* parent = MainForm() ? detail::WidgetOf(*MainForm()) : nullptr;
  detail::ShowModal(std::make_unique<QMessageBox>(
      QMessageBox::Critical, QString::fromStdString(title_),
      QString::fromStdString(ErrorText(E.what())), QMessageBox::Ok, parent));
}

namespace detail {

void ReadDecimalSeparator() { SetDecimalSeparator(QLocale::system().decimalPoint().toStdString()); }

}  // namespace detail

}  // namespace vcl
