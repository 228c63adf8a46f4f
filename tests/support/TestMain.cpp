#include "support/TestMain.h"

#include <QCoreApplication>
#include <QLocale>

namespace testsupport {

void pinEnvironment() {
    // Parsing and formatting must not depend on the process locale; the tests run with an
    // Italian default locale so that a stray use of it shows up as a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace testsupport
