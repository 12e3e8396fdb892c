#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

// The kill tests' settings: SHELVANA_LONG_TESTS=1 asks for more kills on larger catalogues,
// SHELVANA_KILL_SEED=N repeats the kill moments of an earlier run (the seed is printed).
inline bool longKillRun()
{
    return qEnvironmentVariableIntValue("SHELVANA_LONG_TESTS") != 0;
}

inline QRandomGenerator &killMoments()
{
    static QRandomGenerator generator = [] {
        const quint32 seed = qEnvironmentVariableIsSet("SHELVANA_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("SHELVANA_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("kill moments from SHELVANA_KILL_SEED=%u", seed);
        return QRandomGenerator(seed);
    }();
    return generator;
}
