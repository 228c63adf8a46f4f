#pragma once

#include <QString>
#include <stdexcept>

namespace base {

class Ui;

// An error that carries the number and description of the standard error report.
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// What kind of module a procedure belongs to, as the error report names it.
enum class ModuleKind { Form, Modulo, ModuloDiClasse };

// "Error N (description) in procedure P of K M".
QString errorText(int number, const QString& description, const QString& procedure,
                  ModuleKind kind, const QString& module);

// Shows the standard error report with only an OK button.
void reportError(Ui& ui, int number, const QString& description, const QString& procedure,
                 ModuleKind kind, const QString& module);
void reportError(Ui& ui, const AppError& error, const QString& procedure, ModuleKind kind,
                 const QString& module);
// For errors that are not AppError (std::exception): number 0 is never used by the store, so
// such errors report as 5 ("invalid procedure call"), the generic run-time error number.
void reportError(Ui& ui, const std::exception& error, const QString& procedure, ModuleKind kind,
                 const QString& module);

} // namespace base
