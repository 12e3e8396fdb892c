#include "DatabaseEditorPage.h"

DatabaseEditorPage::DatabaseEditorPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Databases"));
}
