/*
 * Builds the convenience calls on the one virtual message(): each maps to an icon and a button
 * set. reportCancelled writes the closing notice of cancelled work under the program's title.
 */
#include "base/Ui.h"

namespace base {

void Ui::critical(const QString& text, const QString& title) {
    message(text, Icon::Critical, Buttons::Ok, title);
}

void Ui::warning(const QString& text, const QString& title) {
    message(text, Icon::Exclamation, Buttons::Ok, title);
}

void Ui::information(const QString& text, const QString& title) {
    message(text, Icon::Information, Buttons::Ok, title);
}

bool Ui::confirm(const QString& text, const QString& title) {
    // Only Yes counts; No, Cancel or any other answer gives false.
    return message(text, Icon::Question, Buttons::YesNo, title) == Answer::Yes;
}

void Ui::reportCancelled(int done, int total) {
    information(QStringLiteral("Operazione annullata dall'utente.\nEroganti completati: n. %1 su "
                               "%2.\nGli altri eroganti sono rimasti come prima.")
                    .arg(done)
                    .arg(total),
                programTitle());
}

QString programTitle() {
    return QStringLiteral("Sostituto - 770 e CU 2017");
}

} // namespace base
