/*
 * Fetches a small ini file over HTTP, stores it in the data folder and turns it into the text of
 * an update message. start() empties the local copy and sends the request; replyFinished() stores
 * the body and passes the outcome to messageFor(), whose result goes out with the finished signal.
 * The file on disk is the shared state: messageFor() and later downloadUrl() both read it back, so
 * removeFile() belongs after the last use of downloadUrl().
 */
#include "services/UpdateCheck.h"

#include "core/FileChecks.h"
#include "core/ShelvanaVersion.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const QString kDefaultSite = QStringLiteral("http://www.orvelcraft.com");
// The messages' line breaks: LF then CR.
const QString kBreak = QStringLiteral("\n\r");

QString retryLine()
{
    return QCoreApplication::translate("UpdateCheck", "Please check your internet connection or try again later.");
}

} // namespace

UpdateCheck::UpdateCheck(const DataDirectory &data, const Proxy &proxy, QObject *parent)
    : QObject(parent), m_data(data), m_network(new QNetworkAccessManager(this))
{
    // Only the file at the product site's own address counts: a redirect is a failed
    // download, never followed to whatever it names.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Both cases set a proxy explicitly. Without the NoProxy branch the manager would fall back on
    // the application's proxy settings instead of connecting directly.
    if (proxy.use)
        m_network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.name, quint16(proxy.port)));
    else
        m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

UpdateCheck::~UpdateCheck()
{
    // Aborting makes the reply signal finished, so replyFinished() still runs here, with an error
    // that counts as a failed download.
    if (m_reply)
        m_reply->abort();
}

QString UpdateCheck::productSite(const SettingsFile &settings)
{
    QString site = settings.readString(QStringLiteral("Services"), QStringLiteral("Product Site"), kDefaultSite);
    // The loop removes repeated slashes too. A setting of "//" is chopped down to nothing, and the
    // default then takes its place, so callers can append a path starting with '/'.
    while (site.endsWith(u'/'))
        site.chop(1);
    return site.isEmpty() ? kDefaultSite : site;
}

QString UpdateCheck::homePage(const SettingsFile &settings)
{
    return productSite(settings) + u'/';
}

QString UpdateCheck::versionSection()
{
    // SHELVANA_VERSION must be a plain string literal for QStringLiteral to accept it. Versions
    // are not compared as numbers: the running version only selects the section that says whether
    // something newer exists.
    QString digits = QStringLiteral(SHELVANA_VERSION);
    digits.remove(u'.');
    return QStringLiteral("Shelvana") + digits;
}

UpdateMessage UpdateCheck::messageFor(bool downloaded, const QString &iniPath, const QString &section)
{
    // The flags start as false, so the early returns below leave the change list and the download
    // button hidden.
    UpdateMessage message;
    if (!downloaded) {
        message.text =
            QCoreApplication::translate("UpdateCheck",
                                        "There was a problem downloading the updates information from the internet.") +
            kBreak + retryLine();
        message.problem = true;
        return message;
    }
    // Reached when the transfer went well but no regular file is there to read, for example
    // because a directory has the file's name.
    if (!FileChecks::isRegularFile(iniPath)) {
        message.text = QCoreApplication::translate("UpdateCheck",
                                                   "There was a problem downloading the updates from the internet.") +
                       kBreak + retryLine();
        message.problem = true;
        return message;
    }
    const SettingsFile ini(iniPath);
    // Only the exact lower-case "yes" announces an update. A file without this section or key
    // gives "no", so an empty download reads as no updates rather than as a problem.
    if (ini.readString(section, QStringLiteral("available"), QStringLiteral("no")) != QLatin1String("yes")) {
        message.text =
            QCoreApplication::translate("UpdateCheck", "There are currently no updates to Shelvana available.");
        return message;
    }
    const QString version = ini.readString(section, QStringLiteral("version"), QStringLiteral("0"));
    const QString date = ini.readString(section, QStringLiteral("date"), QStringLiteral("unknown"));
    // The two-argument arg() fills both places in one pass, so a "%2" inside the version text
    // would not be replaced by the date.
    message.text =
        QCoreApplication::translate("UpdateCheck", "A new version of Shelvana is available.") + kBreak +
        QCoreApplication::translate("UpdateCheck", "Version %1, Released %2.").arg(version, date) + kBreak + kBreak +
        QCoreApplication::translate("UpdateCheck",
                                    "Click on the download button below to visit the website or review the changes in "
                                    "the list below.");
    message.changes = ini.readString(
        section, QStringLiteral("changes"),
        QCoreApplication::translate("UpdateCheck", "No changes are listed in the updates file for this new version."));
    message.changesVisible = true;
    message.downloadVisible = true;
    return message;
}

QString UpdateCheck::downloadUrl() const
{
    const QString home = homePage(SettingsFile(m_data.settingsPath()));
    const QString address = SettingsFile(iniPath()).readString(versionSection(), QStringLiteral("url"), home);
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // The text is returned as it was read, not as QUrl would rewrite it; the parsed URL serves
    // only to check validity and scheme.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? address : QString();
}

void UpdateCheck::start()
{
    // One check at a time: a second call while a reply is pending does nothing and leads to no
    // extra finished signal.
    if (m_reply)
        return;
    // The file is made (or emptied) first; a failed download leaves it empty.
    QFile file(iniPath());
    if (FileChecks::kindOf(iniPath()) != FileChecks::Kind::Directory && file.open(QIODevice::WriteOnly))
        file.close();

    const SettingsFile settings(m_data.settingsPath());
    QNetworkRequest request(QUrl(productSite(settings) + QStringLiteral("/downloads/updates.ini")));
    request.setRawHeader("Accept", kAccept);
    request.setRawHeader("Referer", homePage(settings).toUtf8());
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    // Running out of time ends the reply with an error, so it reaches replyFinished() like other
    // failures.
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::replyFinished);
}

void UpdateCheck::replyFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared before the signal below, so running() is already false for listeners and one of them
    // may call start() again. deleteLater() keeps the reply alive for the rest of this method,
    // which still reads from it.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // With the manual policy a redirect arrives without an error, so the status decides: 302 is
    // not below 300 and fails. A reply without a status gives 0 and fails too.
    bool downloaded = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (downloaded) {
        // The file object lives only in this block, so it is closed before messageFor() opens the
        // same path. The flush brings a write error to light while it can still change the
        // outcome.
        QFile file(iniPath());
        if (FileChecks::kindOf(iniPath()) != FileChecks::Kind::Directory && file.open(QIODevice::WriteOnly))
            downloaded = file.write(reply->readAll()) >= 0 && file.flush();
    }
    emit finished(messageFor(downloaded, iniPath(), versionSection()));
}

void UpdateCheck::removeFile() const
{
    // Anything at this path that is not a regular file is left alone.
    if (FileChecks::kindOf(iniPath()) == FileChecks::Kind::Regular)
        QFile::remove(iniPath());
}
