// A bare Qt 6 program: one top-level widget with one push button and nothing
// else. Its start-up and memory are the yardstick for the program's own.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "bare_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(bench::kBareWindowTitle));
    window.setGeometry(bench::kBareLeft, bench::kBareTop, bench::kBareWidth, bench::kBareHeight);  // client area
    QPushButton button(QString::fromUtf8(bench::kBareButtonCaption), &window);
    button.setGeometry(bench::kBareButtonLeft, bench::kBareButtonTop, bench::kBareButtonWidth,
                       bench::kBareButtonHeight);
    window.show();
    return app.exec();
}
