#pragma once

#include "catalog/DataDirectory.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;

class SettingsFile;

// What the update window shows after a check.
struct UpdateMessage
{
    QString text;
    bool problem = false; // shown in red
    bool changesVisible = false;
    QString changes;
    bool downloadVisible = false;

    bool operator==(const UpdateMessage &) const = default;
};

// Asks the product site whether a newer version exists: downloads its update information
// file into "updates.ini" in the data folder and reads the running version's section.
// A redirect is a failed download: it is never followed.
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    // The request's headers.
    static constexpr const char *kAccept = "text/xml, text/html, */*";
    static constexpr const char *kUserAgent =
        "Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US; rv:1.9.2) Gecko/20100115 Firefox/3.6";
    static constexpr int kTimeoutMs = 60000;

    // The proxy of the main window's options, when ticked.
    struct Proxy
    {
        bool use = false;
        QString name;
        int port = 0;
    };

    UpdateCheck(const DataDirectory &data, const Proxy &proxy, QObject *parent = nullptr);
    ~UpdateCheck() override;

    // The product site, from section "Services", key "Product Site", without a trailing '/'.
    static QString productSite(const SettingsFile &settings);
    // The site's home page: the product site followed by '/'.
    static QString homePage(const SettingsFile &settings);
    // The section of the update information file for this version: the product name and
    // the version's digits ("Shelvana010" for 0.1.0).
    static QString versionSection();
    // What a check shows: the download's outcome, then the file's content.
    static UpdateMessage messageFor(bool downloaded, const QString &iniPath, const QString &section);
    static QString initialText() { return QStringLiteral("Please check for new updates using the button below."); }

    QString iniPath() const { return m_data.path + QStringLiteral("updates.ini"); }
    // The address "Download Updates" opens: the section's "url", else the home page. Empty
    // when it is no http or https address, which is never opened.
    QString downloadUrl() const;

    // Starts a check; finished is signalled with its message.
    void start();
    bool running() const { return m_reply; }
    // Milliseconds without an answer before the check gives up.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // Deletes "updates.ini" (when the window closes).
    void removeFile() const;

signals:
    void finished(const UpdateMessage &message);

private:
    void replyFinished();

    DataDirectory m_data;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs = kTimeoutMs;
};
