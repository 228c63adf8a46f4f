#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace store {

// One field code's entry of the format table, with the alignment of its input format.
struct FormatoCampo {
    int anno = 0;
    QString quadro;
    QString campo;
    QString formatoIn;
    QString formatoOut;
    int dimensione = 0;
    QString minimo; // null bounds read as empty
    QString massimo;
    bool minimoIsNull = true;
    bool massimoIsNull = true;
    int tmp = 0;
    QString allineamento; // "S", "D", "C"; a null alignment counts as "S"
};

// The format set of the current (or previous) forms, read once and not refreshed while open.
// A field whose input format has no row in MOD_TabellaFormato is not in the set and behaves
// as a field without format.
class clsFormato {
public:
    clsFormato(db::Connection& general, base::Ui& ui);

    // The current forms (2017), all or one quadro key ("ST", "LDC", "BAO", ...).
    bool Init(const QString& quadro = {});
    // The previous year's forms (2016) of one quadro key.
    bool InitAnnoPrec(const QString& quadro);

    const QList<FormatoCampo>& Recordset() const { return m_rows; }
    // The entry of a field code, or nullptr when the field has no format.
    const FormatoCampo* find(const QString& campo) const;

private:
    bool load(int anno, const QString& quadro, const QString& procedure);

    db::Connection& m_general;
    base::Ui& m_ui;
    QList<FormatoCampo> m_rows;
    QHash<QString, qsizetype> m_index;
};

} // namespace store
