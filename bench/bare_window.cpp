// The reference for the start-up and memory figures: a bare Qt window of the programs'
// client size holding one label, with nothing else of the class library.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Fenêtre nue"));
  window.setFixedSize(792, 566);
  QLabel label(QStringLiteral("Calculs interactifs sur PC"), &window);
  label.move(20, 20);
  window.show();
  return QApplication::exec();
}
