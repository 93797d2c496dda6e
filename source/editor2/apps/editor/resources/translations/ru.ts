<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation>Замена ссылок</translation>
    </message>
</context>
<context>
    <name>BuildTool</name>
    <message>
        <source>Build Folder cannot be set to the current data directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в текущем каталоге данных (%1), в любом из его подкаталогов или в каталоге, который его содержит.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the project directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в каталоге проекта (%1), в любом из его подкаталогов или в каталоге, который его содержит.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s application directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в каталоге приложения редактора (%1), в любом из его подкаталогов или в каталоге, который его содержит.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the editor&apos;s cache directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в каталоге кэша редактора (%1), в любом из его подкаталогов или в каталоге, который его содержит.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the SDK directory (%1), any of its subdirectories, or a directory that contains it.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в каталоге SDK (%1), в любом из его подкаталогов или в каталоге, который его содержит.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the home directory (%1) or a directory that contains it.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в домашнем каталоге (%1) или в каталоге, который его содержит.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to a file system root (%1).
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в корне файловой системы (%1).
Выберите другое расположение.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Operation Not Possible</source>
        <translation>Операция невозможна</translation>
    </message>
    <message>
        <source>Confirm Operation</source>
        <translation>Подтверждение операции</translation>
    </message>
</context>
<context>
    <name>EngineInfo</name>
    <message>
        <source>[Build Tool] EngineInfo. Cannot detect a build configuration</source>
        <translation>[Build Tool] EngineInfo. Не удаётся определить конфигурацию сборки</translation>
    </message>
</context>
<context>
    <name>Executor</name>
    <message>
        <source>Post-processing...</source>
        <translation>Постобработка...</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <source>Open the documentation page</source>
        <translation>Открыть страницу документации</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor</name>
    <message>
        <source>KorvaneEditor Crash</source>
        <translation>Сбой KorvaneEditor</translation>
    </message>
    <message>
        <source>Unfortunately, KorvaneEditor has crashed, we are sorry for the inconvenience caused.
A crash dump has been saved to:
%1

Do you want to open the crash dump folder?</source>
        <translation>К сожалению, в работе KorvaneEditor произошёл сбой. Приносим извинения за доставленные неудобства.
Дамп сбоя сохранён в:
%1

Открыть папку с дампом сбоя?</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor::Presenter</name>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>%1 Korvane Technologies. All rights reserved.</source>
        <translation>%1 Korvane Technologies. Все права защищены.</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Packages</source>
        <translation>Пакеты</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Ноды</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message>
        <source>Add Asset Browser</source>
        <translation>Добавить браузер ассетов</translation>
    </message>
    <message>
        <source>Add Parameters</source>
        <translation>Добавить окно параметров</translation>
    </message>
    <message>
        <source>Show Parameters</source>
        <translation>Показать параметры</translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation>Скрыть параметры</translation>
    </message>
    <message>
        <source>Add Viewport</source>
        <translation>Добавить вьюпорт</translation>
    </message>
    <message>
        <source>Show Viewport</source>
        <translation>Показать вьюпорт</translation>
    </message>
    <message>
        <source>Hide Viewport</source>
        <translation>Скрыть вьюпорт</translation>
    </message>
    <message>
        <source>Engine Viewport</source>
        <translation>Вьюпорт движка</translation>
    </message>
    <message>
        <source>Tracker</source>
        <translation>Трекер</translation>
    </message>
    <message>
        <source>Reset Windows Layout</source>
        <translation>Сбросить расположение окон</translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation>Создать сборку</translation>
    </message>
    <message>
        <source>Asset Cleaner</source>
        <translation>Очистка ассетов</translation>
    </message>
    <message>
        <source>Content Profiler</source>
        <translation>Профайлер контента</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Пакетное переименование</translation>
    </message>
    <message>
        <source>Randomizer</source>
        <translation>Рандомизатор</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Создание импостеров</translation>
    </message>
    <message>
        <source>Light Baking</source>
        <translation>Запекание освещения</translation>
    </message>
    <message>
        <source>Video Grabber</source>
        <translation>Запись видео</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>PackageExporter</name>
    <message>
        <source>[Package Export] can&apos;t read (%1) file.</source>
        <translation>[Package Export] не удаётся прочитать файл (%1).</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) file, its path leaves the project folder or cannot be imported.</source>
        <translation>[Package Export] не удаётся экспортировать файл (%1): его путь выходит за пределы папки проекта или не может быть импортирован.</translation>
    </message>
    <message>
        <source>[Package Export] Pay attention, this file is empty - (%1).</source>
        <translation>[Package Export] Обратите внимание: этот файл пуст — (%1).</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t open (%1) file for writing.</source>
        <translation>[Package Export] не удаётся открыть файл (%1) для записи.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t remove (%1) file.</source>
        <translation>[Package Export] не удаётся удалить файл (%1).</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) asset.</source>
        <translation>[Package Export] не удаётся экспортировать ассет (%1).</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t finish (%1) file.</source>
        <translation>[Package Export] не удаётся завершить файл (%1).</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write (%1) asset.</source>
        <translation>[Package Export] не удаётся записать ассет (%1).</translation>
    </message>
</context>
<context>
    <name>PackageImporter</name>
    <message>
        <source>Importing files</source>
        <translation>Импорт файлов</translation>
    </message>
</context>
<context>
    <name>WorldControls</name>
    <message>
        <source>Save World As</source>
        <translation>Сохранить мир как</translation>
    </message>
    <message>
        <source>Worlds (*.world)</source>
        <translation>Миры (*.world)</translation>
    </message>
    <message>
        <source>Save World</source>
        <translation>Сохранить мир</translation>
    </message>
    <message>
        <source>The world could not be saved to &quot;%1&quot;. The log tells why.</source>
        <translation>Не удалось сохранить мир в «%1». Причина указана в журнале.</translation>
    </message>
    <message>
        <source>The world &quot;%1&quot; has changes that are not saved.
Do you want to save them?</source>
        <translation>В мире «%1» есть несохранённые изменения.
Сохранить их?</translation>
    </message>
</context>
<context>
    <name>apps_utils::InterruptingImportSystem</name>
    <message>
        <source>Interruption. Some assets are not reimported/migrated.</source>
        <translation>Прерывание. Некоторые ассеты не переимпортированы или не перенесены.</translation>
    </message>
    <message>
        <source>Interruption. Some assets are not migrated.</source>
        <translation>Прерывание. Некоторые ассеты не перенесены.</translation>
    </message>
    <message>
        <source>Interruption. Some assets are not reimported.</source>
        <translation>Прерывание. Некоторые ассеты не переимпортированы.</translation>
    </message>
</context>
<context>
    <name>as::AssetManager</name>
    <message>
        <source>Indexing assets</source>
        <translation>Индексация ассетов</translation>
    </message>
</context>
<context>
    <name>as::AssetOperationCheckerDefault</name>
    <message>
        <source>The selected assets will be deleted permanently. You cannot undo this action.</source>
        <translation>Выбранные ассеты будут удалены безвозвратно. Это действие нельзя отменить.</translation>
    </message>
</context>
<context>
    <name>build::DiffFilesWidget</name>
    <message>
        <source>Output File Collision</source>
        <translation>Конфликт выходных файлов</translation>
    </message>
    <message>
        <source>You&apos;re trying to put two different source files to the same output file. </source>
        <translation>Вы пытаетесь записать два разных исходных файла в один и тот же выходной файл. </translation>
    </message>
    <message>
        <source>Please select the one you want to use.</source>
        <translation>Выберите файл, который нужно использовать.</translation>
    </message>
    <message>
        <source>First File</source>
        <translation>Первый файл</translation>
    </message>
    <message>
        <source>Second File</source>
        <translation>Второй файл</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Выходной файл</translation>
    </message>
    <message>
        <source>Use First</source>
        <translation>Использовать первый</translation>
    </message>
    <message>
        <source>Use Second</source>
        <translation>Использовать второй</translation>
    </message>
</context>
<context>
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
