<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>ostrel::qt::AnalysisWindow</name>
    <message>
        <source>Analiza regulatora</source>
        <translation>Regulator analysis</translation>
    </message>
</context>
<context>
    <name>ostrel::qt::GuideWindow</name>
    <message>
        <source>&amp;Znajdź:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>Nie znaleziono</source>
        <translation>Not found</translation>
    </message>
</context>
</TS>
