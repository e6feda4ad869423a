#include "vcl/Application.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ControlPeer.h"
#include "Style.h"
#include "Translations.h"
#include "vcl/BuiltInImage.h"
#include "vcl/NumberText.h"

namespace vcl {

namespace {

TApplication theApplication;

// Qt wants the program's name as argv[0] (it names the window class); the programs take
// no arguments, so nothing else is passed on.
int qtArgc = 1;
char* qtArgv[] = {program_invocation_name, nullptr};
std::unique_ptr<QApplication> ownedQtApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize() {
  if (QApplication::instance() == nullptr)
    ownedQtApplication = std::make_unique<QApplication>(qtArgc, qtArgv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  detail::LoadToolkitTranslations();
  QApplication::setPalette(detail::ClassicPalette());
  detail::ReadDecimalSeparator();
  // The program icon, compiled in as MAINICON, is the icon of every window.
  if (const TBuiltInImage* icon = TBuiltInImage::Find("MAINICON"); icon && icon->xpm)
    QApplication::setWindowIcon(QIcon(QPixmap(icon->xpm)));
}

void TApplication::AddForm(std::unique_ptr<TForm> Form, const detail::Bindings& B) {
  try {
    Form->LoadResource(B);
  } catch (const EFormError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ShowException(e);
    std::exit(EXIT_FAILURE);
  }
  forms_.push_back(std::move(Form));
}

TForm* TApplication::MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

int TApplication::Run() {
  if (MainForm() == nullptr) return 0;
  MainForm()->Show();
  const int status = QApplication::exec();
  // Closing the main window ends the program: the forms go first, then the Qt
  // application, while everything it relies on still exists (after main returns, the
  // order of static destruction is not Qt's to choose).
  forms_.clear();
  ownedQtApplication.reset();
  return status;
}

String TApplication::ErrorText(const String& Message) {
  const QString text = QString::fromStdString(Message);
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) return Message + ".";
  return Message;
}

void TApplication::ShowException(const std::exception& E) {
  QWidget* parent = MainForm() ? detail::WidgetOf(*MainForm()) : nullptr;
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                  QString::fromStdString(ErrorText(E.what())), QMessageBox::Ok, parent);
  box.exec();
}

namespace detail {

void ReadDecimalSeparator() { SetDecimalSeparator(QLocale::system().decimalPoint().toStdString()); }

void Dispatch(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(std::runtime_error("Unknown error"));
  }
}

}  // namespace detail

}  // namespace vcl
