#include "store/HugePageArray.h"
#include "store/HugePages.h"

#include <QtTest>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// Whether every byte of the block is zero, tested once per small page and at both ends.
bool zeroed(const char *memory, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; i += 4096) {
        if (memory[i] != 0)
            return false;
    }
    return memory[0] == 0 && memory[bytes - 1] == 0;
}

} // namespace

class TestHugePages : public QObject
{
    Q_OBJECT

private slots:
    // Blocks are given back and asked for again, of the same size, smaller and larger:
    // each comes zeroed over every byte asked for, whatever it held before.
    void blocksComeZeroedAfterUse_data()
    {
        QTest::addColumn<int>("firstMegabytes");
        QTest::addColumn<int>("againBytes");
        QTest::newRow("same size") << 6 << (6 << 20);
        QTest::newRow("smaller, not whole pages") << 6 << (4 << 20) + 12345;
        QTest::newRow("larger") << 4 << (7 << 20);
        QTest::newRow("far smaller") << 40 << (2 << 20);
    }

    void blocksComeZeroedAfterUse()
    {
        QFETCH(int, firstMegabytes);
        QFETCH(int, againBytes);
        const std::size_t firstBytes = std::size_t(firstMegabytes) << 20;
        void *first = HugePages::map(firstBytes);
        QVERIFY(first);
        std::memset(first, 0xAB, firstBytes);
        HugePages::release(first, firstBytes);

        const auto bytes = std::size_t(againBytes);
        auto *again = static_cast<char *>(HugePages::map(bytes));
        QVERIFY(again);
        QVERIFY(zeroed(again, bytes));
        std::memset(again, 0xCD, bytes);
        HugePages::release(again, bytes);

        HugePageArray<quint64> array(bytes / sizeof(quint64));
        QVERIFY(zeroed(reinterpret_cast<const char *>(array.begin()), array.size() * sizeof(quint64)));
    }

    // Threads that ask for blocks and give them back at once never share one: each
    // finds its block zeroed and holding only what it wrote.
    void threadsNeverShareABlock()
    {
        std::vector<int> faults(4);
        std::vector<std::thread> threads;
        for (int t = 0; t < int(faults.size()); ++t) {
            threads.emplace_back([t, &faults] {
                for (int i = 0; i < 40; ++i) {
                    const std::size_t bytes = std::size_t(2 + (i * 7 + t * 3) % 19) << 20;
                    auto *block = static_cast<char *>(HugePages::map(bytes));
                    if (!block || !zeroed(block, bytes)) {
                        ++faults[std::size_t(t)];
                        continue;
                    }
                    std::memset(block, 'a' + t, bytes);
                    std::this_thread::yield();
                    for (std::size_t at = 0; at < bytes; at += 4096) {
                        if (block[at] != 'a' + t)
                            ++faults[std::size_t(t)];
                    }
                    HugePages::release(block, bytes);
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(faults, std::vector<int>(faults.size(), 0));
    }
};

QTEST_GUILESS_MAIN(TestHugePages)
#include "test_huge_pages.moc"
