#pragma once

#include "exchange/ui/WizardPage.h"

#include <QMap>

// The first page of the data management wizard and the pages of its import and export
// wizards. Each builds its controls; the wizard window connects them, and the page order
// and "Next" rules are ImportWizard's and ExportWizard's.

// Chooses the wizard: import, export or web site.
class MethodPage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit MethodPage(QWidget *parent);

    QButtonGroup *methods = nullptr; // by WizardMethod
    QRadioButton *Method_Import = nullptr;
    QRadioButton *Method_Export = nullptr;
    QRadioButton *Method_Web = nullptr;
};

class ImportFilePage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit ImportFilePage(QWidget *parent);

    QLineEdit *Import_FileName = nullptr;
    QPushButton *browse = nullptr;
};

// The file's rows to correct before the import, with what is still missing.
class ImportFormatPage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit ImportFormatPage(QWidget *parent);

    QTableView *Database_Import = nullptr;
    QProgressBar *loadProgress = nullptr;
    QCheckBox *Field_BookNumPlain = nullptr;
    QPushButton *reload = nullptr;
    QPushButton *addMissing = nullptr;
    QPushButton *removeBlank = nullptr;
    QPushButton *nextInvalid = nullptr;
    QMap<QString, QLabel *> fieldLabels; // by import field name
    QLabel *FieldData = nullptr;
};

class ImportFinishPage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit ImportFinishPage(QWidget *parent);

    QPushButton *Button_ImportData = nullptr;
    QProgressBar *progress = nullptr;
};

class ExportFormatPage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit ExportFormatPage(QWidget *parent);

    QButtonGroup *kinds = nullptr; // by ExportKind
};

class ExportFilePage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit ExportFilePage(QWidget *parent);

    QLineEdit *Export_FileName = nullptr;
    QPushButton *browse = nullptr;
};

// The preview of the file to write, and the export.
class ExportFinishPage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit ExportFinishPage(QWidget *parent);

    QTableView *Database_Export = nullptr;
    QProgressBar *progress = nullptr;
    QCheckBox *Field_Header = nullptr;
    QCheckBox *Field_Launch = nullptr;
    QCheckBox *Field_ExactValues = nullptr;
    QPushButton *Button_Export_Finish_Delete = nullptr;
    QPushButton *Button_Export_Finish_Reload = nullptr;
    QPushButton *Button_ExportDatabase = nullptr;
};
