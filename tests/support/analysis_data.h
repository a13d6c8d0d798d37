// The databases the analysis screens read, built in a temporary folder and
// installed as the process-wide data layer: word-card suggestions from
// Tanvira's ("tnv") and Kolvera's ("kvr") dictionaries, a few headwords of the
// main dictionaries (dharma, artha, bhū) that the cards' readings reach, and
// the declension rows of the first paradigm (a 多音 阳).
#pragma once

#include <QTemporaryDir>

class AnalysisData
{
public:
    AnalysisData();  // builds and installs
    ~AnalysisData(); // uninstalls

    AnalysisData(const AnalysisData &) = delete;
    AnalysisData &operator=(const AnalysisData &) = delete;

private:
    QTemporaryDir m_assets;
    QTemporaryDir m_databases;
};
