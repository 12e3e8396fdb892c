#pragma once

#include "catalog/DataDirectory.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class Dialogs;

// How thumbnails are made: small (75 x 124) or large (150 x 230), with or without a
// one-pixel black frame.
struct ThumbnailOptions
{
    bool small = false;
    bool border = true;

    QSize size() const;
    bool operator==(const ThumbnailOptions &) const = default;
};

inline constexpr QSize kSmallThumbnailSize{75, 124};
inline constexpr QSize kLargeThumbnailSize{150, 230};

// The generic cover shown for a book without a usable picture, drawn at the given size.
QImage placeholderThumbnail(QSize size);

// Resamples a picture to exactly `size`, ignoring its aspect ratio, each target pixel
// taking the nearest source pixel (no smoothing).
QImage resampleThumbnail(const QImage &picture, QSize size);

// Draws an unfilled one-pixel black rectangle along the picture's outer edge.
void drawThumbnailBorder(QImage &picture);

struct Thumbnail
{
    QImage image;
    bool fromFile = false; // false: the placeholder stands in for a missing or unreadable file
    bool failed = false;   // the picture could not be made at the list's size
};

// The thumbnail of one cover file: the file when it exists and loads, else the
// placeholder of the size; resampled to the size; framed when asked for. A picture that
// does not come out at the size (memory exhausted, for one) gives the placeholder and
// `failed`. `resample` replaces resampleThumbnail, for tests.
Thumbnail makeThumbnail(const QString &path, const ThumbnailOptions &options,
                        const std::function<QImage(const QImage &, QSize)> &resample = {});

// The text of the warning shown when a book's thumbnail could not be made.
QString thumbnailWarningText(const QString &caption);
inline constexpr QLatin1String kThumbnailWarningCaption{"Shelvana Error Trapped"};

// Makes the thumbnails of the listed books on request and keeps the recent ones.
// Pictures come from the "Small Image" or "Large Image" file name under the data
// folder's images/ folder. Warnings about pictures that cannot be made are shown
// through the dialogs after the current event has been handled, never while a view
// is painting.
class ThumbnailProvider : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailProvider(QObject *parent = nullptr);

    void setDataDirectory(const DataDirectory &dataDirectory);
    const DataDirectory &dataDirectory() const { return m_dataDirectory; }
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setResampler(std::function<QImage(const QImage &, QSize)> resample) { m_resample = std::move(resample); }

    // Forgets every thumbnail made.
    void clear();

    // The thumbnail of a book, made on the first request for these options and kept
    // while the cache has room.
    QImage thumbnail(const QString &recordKey, const QString &fileName, const QString &caption,
                     const ThumbnailOptions &options);
    bool isCached(const QString &recordKey, const QString &fileName, const ThumbnailOptions &options) const;

    // How many thumbnails have been made, that is how many cover files were looked for.
    int madeCount() const { return m_made; }

    // Shows the warnings that are due now, instead of after the current event.
    void showPendingWarnings();

private:
    static QString cacheKey(const QString &recordKey, const QString &fileName, const ThumbnailOptions &options);

    DataDirectory m_dataDirectory;
    Dialogs *m_dialogs = nullptr;
    std::function<QImage(const QImage &, QSize)> m_resample;
    QCache<QString, QImage> m_cache;
    QStringList m_pendingWarnings;
    int m_made = 0;
};
