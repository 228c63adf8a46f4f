#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

// The main of the print tests: drawing text needs a QGuiApplication (offscreen platform).
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
