#pragma once

#include "EditorFixture.h"
#include "store/clsDati.h"

#include <QMap>
#include <QSqlQuery>

// An office with agent 1 and helpers to write MOD_770 rows as the F24 import leaves them and
// to read the quadro back.
class Editor770Fixture : public EditorFixture {
protected:
    static inline const QString kCfsi = QStringLiteral("01234567890");

    // One stored field; rows of ST and SV at Bis = their row digits.
    void campo770(int modulo, const QString& campo, const QString& valore,
                  const QString& cfsi = kCfsi, const QString& tipo = {}) {
        store::clsDati dati(*working, ui);
        store::FieldValue v;
        const bool righe = campo.startsWith("ST") || campo.startsWith("SV");
        v.bis = righe ? campo.mid(2, 3).toInt() : 0;
        v.tipo = tipo;
        v.campo = campo;
        v.valore = valore;
        v.payee = cfsi;
        v.importa = true;
        v.forzaCreazione = true;
        dati.Addnew(1, modulo, v);
        ASSERT_FALSE(dati.failed());
    }
    static QString campoRiga(const QString& quadro, int riga, const char* colonna) {
        return quadro + QStringLiteral("%1").arg(riga, 3, 10, QLatin1Char('0')) +
               QString::fromLatin1(colonna);
    }
    // A row of ST or SV: period "mmyyyy" (with its month and year fields), amount (column
    // 002) and tribute code; the sheet header when it has none.
    void riga770(const QString& quadro, int modulo, int riga, const QString& periodo,
                 const QString& codice, const QString& importo, const QString& cfsi = kCfsi) {
        if (!m_testate.contains({quadro, modulo})) {
            m_testate.insert({quadro, modulo}, true);
            campo770(modulo, campoRiga(quadro, 1, "001"), cfsi, cfsi);
        }
        campo770(modulo, campoRiga(quadro, riga, "001"), periodo, cfsi);
        campo770(modulo, campoRiga(quadro, riga, "001A"), periodo.left(2), cfsi);
        campo770(modulo, campoRiga(quadro, riga, "001B"), periodo.mid(2), cfsi);
        campo770(modulo, campoRiga(quadro, riga, "002"), importo, cfsi);
        campo770(modulo, campoRiga(quadro, riga, "011"), codice, cfsi);
    }
    // Empties MOD_770 for the next case of a table.
    void svuota770() {
        working->execute("DELETE FROM MOD_770");
        m_testate.clear();
    }
    QString valore770(const QString& campo, int modulo = 1, const QString& tipo = {}) {
        const QVariant v = working->scalar(
            "SELECT Valore FROM MOD_770 WHERE Campo = ? AND Modulo = ? AND Tipo = ?",
            {campo, modulo, tipo});
        return v.isValid() ? db::nzText(v) : QStringLiteral("<none>");
    }
    // Every row of the agent's quadro: "modulo/bis/campo=valore", sorted.
    QStringList quadro770(const QString& quadro) {
        QStringList righe;
        QSqlQuery q = working->query(
            "SELECT Modulo, Bis, Campo, Valore, CFSI FROM MOD_770 WHERE CodErogante = 1 AND "
            "Anno = 2017 AND " +
                working->dialect().left("Campo", 2) + " = ?",
            {quadro});
        while (q.next())
            righe << QStringLiteral("%1/%2/%3=%4/%5")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        righe.sort();
        return righe;
    }

private:
    QMap<std::pair<QString, int>, bool> m_testate;
};
