/*
 * Builds the standard error text and shows it through Ui as a critical message with only an OK
 * button, titled by programTitle(). The two object overloads funnel into the numeric one: an
 * AppError supplies its own number and description, and any other std::exception reports as number
 * 5 with its what() text.
 */
#include "base/ErrorReport.h"

#include "base/Ui.h"

namespace base {

namespace {
QString kindWord(ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Form:
        return QStringLiteral("Form");
    case ModuleKind::Modulo:
        return QStringLiteral("Modulo");
    case ModuleKind::ModuloDiClasse:
        return QStringLiteral("Modulo di classe");
    }
    // Reached only for a value outside the three enumerators, which then prints as an empty word
    // in the text.
    return {};
}
} // namespace

QString errorText(int number, const QString& description, const QString& procedure,
                  ModuleKind kind, const QString& module) {
    return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") +
           description + QStringLiteral(") in procedure ") + procedure + QStringLiteral(" of ") +
           kindWord(kind) + QLatin1Char(' ') + module;
}

void reportError(Ui& ui, int number, const QString& description, const QString& procedure,
                 ModuleKind kind, const QString& module) {
    ui.message(errorText(number, description, procedure, kind, module), Ui::Icon::Critical,
               Ui::Buttons::Ok, programTitle());
}

void reportError(Ui& ui, const AppError& error, const QString& procedure, ModuleKind kind,
                 const QString& module) {
    reportError(ui, error.number(), error.description(), procedure, kind, module);
}

void reportError(Ui& ui, const std::exception& error, const QString& procedure, ModuleKind kind,
                 const QString& module) {
    // The cast checks the dynamic type, so an AppError passed as a plain std::exception still
    // reports its own number.
    if (const auto* app = dynamic_cast<const AppError*>(&error)) {
        reportError(ui, *app, procedure, kind, module);
        return;
    }
    reportError(ui, 5, QString::fromUtf8(error.what()), procedure, kind, module);
}

} // namespace base
