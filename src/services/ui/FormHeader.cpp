/*
 * Builds a title band from a picture and a label that Qt's parent chain owns, so the caller only
 * has to place the returned widget.
 */
#include "services/ui/FormHeader.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget *makeFormHeader(const QIcon &icon, const QString &title, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("Header"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // white would not show.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(palette);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(12, 10, 12, 10);
    auto *picture = new QLabel(band);
    picture->setPixmap(icon.pixmap(32, 32));
    layout->addWidget(picture);
    auto *label = new QLabel(title, band);
    label->setObjectName(QStringLiteral("Label_Title"));
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    label->setFont(bold);
    layout->addWidget(label, 1);
    return band;
}
