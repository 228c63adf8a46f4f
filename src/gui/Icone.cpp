/*
 * Maps each shell::Immagine to an icon-theme name paired with a standard style pixmap, then builds
 * the icon from the theme. The style's pixmap is used when the theme has no icon of that name.
 */
#include "gui/Icone.h"

#include <QApplication>
#include <QStyle>

namespace gui {

namespace {

struct Figura {
    const char* tema;
    QStyle::StandardPixmap stile;
};

Figura figuraPer(shell::Immagine immagine) {
    using I = shell::Immagine;
    switch (immagine) {
    case I::Documento:
        return {"help-contents", QStyle::SP_FileDialogContentsView};
    case I::Informazioni:
        return {"help-about", QStyle::SP_MessageBoxInformation};
    case I::Esci:
        return {"application-exit", QStyle::SP_DialogCloseButton};
    case I::Quadro:
        return {"x-office-spreadsheet", QStyle::SP_FileDialogDetailedView};
    case I::Esporta:
        return {"document-save-as", QStyle::SP_DialogSaveButton};
    case I::Importa:
        return {"document-open", QStyle::SP_DialogOpenButton};
    case I::Controlli:
        return {"dialog-ok-apply", QStyle::SP_DialogApplyButton};
    case I::Stampa:
        return {"document-print", QStyle::SP_FileIcon};
    // ModuloBianco, like any value not listed, falls through to the generic text icon with the
    // plain file pixmap.
    case I::ModuloBianco:
        break;
    }
    return {"text-x-generic", QStyle::SP_FileIcon};
}

} // namespace

QIcon iconaPer(shell::Immagine immagine) {
    const Figura figura = figuraPer(immagine);
    // fromTheme returns the second argument when the current theme lacks the named icon.
    return QIcon::fromTheme(QString::fromLatin1(figura.tema),
                            QApplication::style()->standardIcon(figura.stile));
}

} // namespace gui
