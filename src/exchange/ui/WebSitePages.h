#pragma once

#include "exchange/DataWizards.h"
#include "exchange/ui/WizardPage.h"

#include <array>

class QButtonGroup;
class QListWidget;

// The pages of the web site wizard. Each builds its controls and leaves what they do to the
// wizard window, which connects them; the page order and "Next" rules are WebSiteWizard's.
class WebSitePage : public WizardPage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    // The page at this place in WebSiteWizard's order.
    WebSitePage(int index, QWidget *parent);

protected:
    // "Previous", then "Next" and "Cancel", or on the finish page "Close".
    void addWebNavigation();

private:
    int m_index;
};

class WebIntroPage : public WebSitePage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit WebIntroPage(QWidget *parent);

    QButtonGroup *modes = nullptr;
    QRadioButton *Web_Template = nullptr;
    QRadioButton *Web_Individual = nullptr;
    QLineEdit *Web_TemplateFile = nullptr;
    QPushButton *templateSetBrowse = nullptr;
    QLabel *TemplateName = nullptr;
    QLabel *TemplateAuthor = nullptr;
    QLabel *TemplateVersion = nullptr;
    std::array<QCheckBox *, kWebModuleCount> enable{};
};

// One module's page: its template file and its options.
class WebModulePage : public WebSitePage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    WebModulePage(WebModule module, QWidget *parent);

    QWidget *templateGroup = nullptr;
    QLineEdit *templateField = nullptr;
    QPushButton *templateBrowse = nullptr;
    // The options; only those of this page's module are made.
    QCheckBox *Web_SkipBooks = nullptr;
    QCheckBox *Web_SubDir = nullptr;
    QLineEdit *Web_TOCName = nullptr;
    QRadioButton *Web_Text = nullptr;
    QRadioButton *Web_Image = nullptr;
    QButtonGroup *sortOrder = nullptr;
    QLineEdit *Web_ReadingName = nullptr;
    QListWidget *Web_ReadingBook = nullptr;
    QCheckBox *Web_SkipAuthors = nullptr;
    QCheckBox *Web_SubDirAuthor = nullptr;
    QLineEdit *Web_AuthorTOCName = nullptr;
    QLineEdit *Web_WishListName = nullptr;
};

class WebOutputPage : public WebSitePage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit WebOutputPage(QWidget *parent);

    QLineEdit *Web_OutputDirectory = nullptr;
    QPushButton *browse = nullptr;
    QCheckBox *Web_XML = nullptr;
    QCheckBox *Web_Dashes = nullptr;
    QCheckBox *Web_SmallImage = nullptr;
    QCheckBox *Web_LargeImage = nullptr;
    QCheckBox *Web_AuthorImage = nullptr;
};

class WebFinishPage : public WebSitePage
{
    Q_DECLARE_TR_FUNCTIONS(TimportExportForm)

public:
    explicit WebFinishPage(QWidget *parent);

    QCheckBox *Field_LaunchWeb = nullptr;
    QPushButton *Button_ExportWeb = nullptr;
    QPushButton *Button_ExportSaveTemplate = nullptr;
    QProgressBar *progress = nullptr;
};
