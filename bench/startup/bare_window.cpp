// The anchor of the start-up benchmark: a Qt program that shows an empty main window, with the libraries every Qt
// widgets program loads and nothing of the program's own.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
