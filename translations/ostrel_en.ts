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
</TS>
