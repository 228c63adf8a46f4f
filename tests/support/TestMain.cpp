#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

// The main of every test binary without widgets.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Parsing and formatting must not depend on the process locale; an Italian default
    // locale makes a stray use of it show up as a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
