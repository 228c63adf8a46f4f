#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// The main of the widget tests: widgets need a QApplication (on the offscreen platform).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
