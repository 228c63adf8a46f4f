#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace controlli {
class Risultato;
}

namespace gui {

// "Controlli": the program's own content checks of an electronic file, as `sostituto controlli
// FILE` prints them (the counts on top, then the findings by agent and payee), with the
// Agency's own control software one button away.
class FinestraControlli : public QWidget {
    Q_OBJECT
public:
    // `apriSoftwareAgenzia` opens the Agency's control software (its launch file).
    FinestraControlli(const QString& file, const controlli::Risultato& risultato,
                      std::function<void()> apriSoftwareAgenzia, QWidget* parent = nullptr);

    QString testoRapporto() const;
    QString testoRiepilogo() const;

private:
    QLabel* m_riepilogo = nullptr;
    QPlainTextEdit* m_rapporto = nullptr;
};

} // namespace gui
