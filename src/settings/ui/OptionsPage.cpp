#include "OptionsPage.h"

OptionsPage::OptionsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Options"));
}
