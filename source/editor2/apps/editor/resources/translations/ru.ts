<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About KORVANE 2</source>
        <translation>О KORVANE 2</translation>
    </message>
    <message>
        <source>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;color: #c2c2c2;&quot;&gt;Version&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot;color: #c2c2c2;&quot;&gt;Версия&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;style type=&quot;text/css&quot;&gt;p {color:#c2c5cc; margin-bottom: 0;margin-top: 0;line-height: 19px;} span.header {font-size:21px; color: #e2e2e2;} td.shift {padding-left: 60px;} #ident {color:#ffffff; font-weight:bold}&lt;/style&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot;&gt;&lt;span class=&quot;header&quot;&gt;Programming&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Engine team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Editor team&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Additional Programming&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Tools contributors&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Platform contributors&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Project Management&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Production team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Additional Project Management&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Release coordination&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Quality Assurance&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Test team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Automated test farm&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Builds&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Build and release engineering&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;3D Assets&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Art team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Sample project artists&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;GUI Design&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;User interface team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Documentation&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Documentation team&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Translators&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Special Thanks To:&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Everyone who reported a problem&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Our early adopters&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot; style=&quot;padding-top:50px;&quot;&gt;&lt;span style=&quot;font-size:22px; color:#FFFFFF;&quot;&gt;3rd-Party Libraries&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;style type=&quot;text/css&quot;&gt;p {color:#c2c5cc; margin-bottom: 0;margin-top: 0;line-height: 19px;} span.header {font-size:21px; color: #e2e2e2;} td.shift {padding-left: 60px;} #ident {color:#ffffff; font-weight:bold}&lt;/style&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot;&gt;&lt;span class=&quot;header&quot;&gt;Программирование&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Команда движка&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Команда редактора&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Дополнительное программирование&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Участники разработки инструментов&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Участники разработки платформ&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Управление проектом&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Продюсерская команда&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Дополнительное управление проектом&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Координация выпусков&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:20px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Контроль качества&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Команда тестирования&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Автоматическая тестовая ферма&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Сборки&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Инженеры сборки и выпуска&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;3D-ассеты&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Команда художников&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Художники демонстрационного проекта&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Дизайн интерфейса&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Команда интерфейса&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Документация&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Команда документации&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Переводчики&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; class=&quot;shift&quot; style=&quot;padding-top:25px; padding-bottom:10px;&quot;&gt;&lt;span class=&quot;header&quot;&gt;Особая благодарность:&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Все, кто сообщал о проблемах&lt;/p&gt;&lt;/td&gt;&lt;td class=&quot;shift&quot;&gt;&lt;p&gt;Наши первые пользователи&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot; style=&quot;padding-top:50px;&quot;&gt;&lt;span style=&quot;font-size:22px; color:#FFFFFF;&quot;&gt;Сторонние библиотеки&lt;/span&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>© 2025 The Korvane authors. Korvane and the Korvane logo are trademarks of their owners. All rights reserved.</source>
        <translation>© 2025 Авторы Korvane. Korvane и логотип Korvane являются товарными знаками их владельцев. Все права защищены.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;https://korvane.com/&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#93D73B;&quot;&gt;Visit korvane.com&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;https://korvane.com/&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#93D73B;&quot;&gt;Посетить korvane.com&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Версия: </translation>
    </message>
    <message>
        <source>&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot;&gt;&lt;p&gt;Notices, terms, and conditions pertaining to third-party software&lt;/p&gt;&lt;p&gt;are located at &lt;a href=&quot;%1&quot;&gt; &lt;span style=&quot;text-decoration: underline; color: #93D73B;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;and incorporated by reference herein.&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table width=&quot;100%&quot; cellpadding=&quot;5&quot; style=&quot;color:#c2c5cc&quot;&gt;&lt;tr&gt;&lt;td colspan=&quot;2&quot; align=&quot;center&quot;&gt;&lt;p&gt;Уведомления, условия и положения, касающиеся стороннего программного обеспечения,&lt;/p&gt;&lt;p&gt;находятся по адресу &lt;a href=&quot;%1&quot;&gt; &lt;span style=&quot;text-decoration: underline; color: #93D73B;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;и включены в настоящий документ посредством ссылки.&lt;/p&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>AssetReplaceWorker</name>
    <message>
        <source>Replacing references</source>
        <translation>Замена ссылок</translation>
    </message>
</context>
<context>
    <name>AssetWidget</name>
    <message>
        <source>Choose an asset</source>
        <translation>Выбрать ассет</translation>
    </message>
</context>
<context>
    <name>BinaryLauncherFilesSource</name>
    <message>
        <source>Preparing Launcher files (GUI).</source>
        <translation>Подготовка файлов запуска (GUI).</translation>
    </message>
    <message>
        <source>[Build Tool] Required file doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Необходимый файл не существует (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] cannot copy this file (%1).</source>
        <translation>[Build Tool] [Внутренняя ошибка] не удаётся скопировать этот файл (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (gui config).</source>
        <translation>[Build Tool] Не удаётся создать временный файл (настройки GUI).</translation>
    </message>
    <message>
        <source>[Build Tool] File doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Файл не существует (%1).</translation>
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
    <message>
        <source>Build Folder cannot be set to a folder of the operating system (%1).
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в папке операционной системы (%1).
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>[Build Tool] Data path is empty!</source>
        <translation>[Build Tool] Путь к данным пуст!</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>VR Mode</source>
        <translation>Режим VR</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Video Debug</source>
        <translation>Отладка видео</translation>
    </message>
    <message>
        <source>[Internal error] There is no any application file.</source>
        <translation>[Внутренняя ошибка] Файл приложения отсутствует.</translation>
    </message>
    <message>
        <source>The application file is empty.</source>
        <translation>Файл приложения пуст.</translation>
    </message>
    <message>
        <source>The application file doesn&apos;t exist (%1).</source>
        <translation>Файл приложения не существует (%1).</translation>
    </message>
    <message>
        <source>%1
Please set a valid executable file (%2).</source>
        <translation>%1
Укажите допустимый исполняемый файл (%2).</translation>
    </message>
    <message>
        <source>Please set the Project Name.</source>
        <translation>Укажите имя проекта.</translation>
    </message>
    <message>
        <source>The Project Name cannot be used as a folder name.
Please set another Project Name.</source>
        <translation>Имя проекта нельзя использовать как имя папки.
Укажите другое имя проекта.</translation>
    </message>
    <message>
        <source>Please set the Build Folder.</source>
        <translation>Укажите папку сборки.</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the current data directory, or any of its subdirectories.
Please choose another location.</source>
        <translation>Папку сборки нельзя задать как текущий каталог данных или любой из его подкаталогов.
Выберите другое расположение.</translation>
    </message>
    <message>
        <source>[Build Tool] The Release configuration can use only Release binaries.</source>
        <translation>[Build Tool] Конфигурация Release может использовать только двоичные файлы Release.</translation>
    </message>
    <message>
        <source>[Build Tool] The Development configuration can use Debug or Development binaries.</source>
        <translation>[Build Tool] Конфигурация Development может использовать двоичные файлы Debug или Development.</translation>
    </message>
    <message>
        <source>SDK is not available and the requested binary (%1) is not equal to current (%2).</source>
        <translation>SDK недоступен, а запрошенный двоичный файл (%1) не совпадает с текущим (%2).</translation>
    </message>
    <message>
        <source>SDK is not available and the requested configuration (%1) is not equal to current (%2).</source>
        <translation>SDK недоступен, а запрошенная конфигурация (%1) не совпадает с текущей (%2).</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>CSBuilder</name>
    <message>
        <source>C# project compilation.</source>
        <translation>Компиляция проекта C#.</translation>
    </message>
    <message>
        <source>[Build Tool] C# manager has some unexpected errors.</source>
        <translation>[Build Tool] В менеджере C# возникли непредвиденные ошибки.</translation>
    </message>
    <message>
        <source>[Build Tool] </source>
        <translation>[Build Tool] </translation>
    </message>
</context>
<context>
    <name>CSharpFilesSource</name>
    <message>
        <source>[Build Tool] Can&apos;t remove folder (%1).</source>
        <translation>[Build Tool] Не удаётся удалить папку (%1).</translation>
    </message>
    <message>
        <source>Preparing C# binaries.</source>
        <translation>Подготовка двоичных файлов C#.</translation>
    </message>
    <message>
        <source>[Build Tool] Main CS executable file not found.</source>
        <translation>[Build Tool] Основной исполняемый файл C# не найден.</translation>
    </message>
    <message>
        <source>[Build Tool] Required file not found (%1).</source>
        <translation>[Build Tool] Необходимый файл не найден (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t read .csproj file (%1).</source>
        <translation>[Build Tool] Не удаётся прочитать файл .csproj (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file doesn&apos;t contain the key Project-&gt;PropertyGroup-&gt;AssemblyName for the requested configuration - (%1).</source>
        <translation>[Build Tool] Файл .csproj не содержит ключ Project-&gt;PropertyGroup-&gt;AssemblyName для запрошенной конфигурации - (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file gives an assembly name that is not a plain file name (%1).</source>
        <translation>[Build Tool] Файл .csproj задаёт имя сборки, которое не является простым именем файла (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy .csproj file.</source>
        <translation>[Build Tool] Не удаётся скопировать файл .csproj.</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file contains unknown configuration parameters - (%1).</source>
        <translation>[Build Tool] Файл .csproj содержит неизвестные параметры конфигурации - (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] .csproj file contains wrong configuration parameters - %1.</source>
        <translation>[Build Tool] Файл .csproj содержит неверные параметры конфигурации - %1.</translation>
    </message>
    <message>
        <source>Building C# binaries.</source>
        <translation>Сборка двоичных файлов C#.</translation>
    </message>
    <message>
        <source>[Build Tool] CS publishing failed.</source>
        <translation>[Build Tool] Не удалось опубликовать C#.</translation>
    </message>
    <message>
        <source>[Build Tool] CS publishing failed. Internal error: folder cannot be renamed.</source>
        <translation>[Build Tool] Не удалось опубликовать C#. Внутренняя ошибка: не удаётся переименовать папку.</translation>
    </message>
</context>
<context>
    <name>ConsoleWidget</name>
    <message>
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message>
        <source>Console command</source>
        <translation>Команда консоли</translation>
    </message>
</context>
<context>
    <name>ContentFileGuids</name>
    <message>
        <source>Looking for asset dependencies.</source>
        <translation>Поиск зависимостей ассетов.</translation>
    </message>
    <message>
        <source>Analyzing asset dependencies.</source>
        <translation>Анализ зависимостей ассетов.</translation>
    </message>
</context>
<context>
    <name>ContentFiles</name>
    <message>
        <source>[Build Tool] The file is gone from the disk and stays out of the build:</source>
        <translation>[Build Tool] Файла больше нет на диске, он не попадёт в сборку:</translation>
    </message>
    <message>
        <source>[Build Tool] A GUID has two paths; the first is kept:</source>
        <translation>[Build Tool] У GUID два пути; сохраняется первый:</translation>
    </message>
</context>
<context>
    <name>ContentFilesSource</name>
    <message>
        <source>Preparing content files.</source>
        <translation>Подготовка файлов контента.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot open %1.</source>
        <translation>[Build Tool] Не удаётся открыть %1.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (boot config).</source>
        <translation>[Build Tool] Не удаётся создать временный файл (конфигурация загрузки).</translation>
    </message>
    <message>
        <source>[Build Tool] The editor&apos;s boot configuration has no file to return to.</source>
        <translation>[Build Tool] У конфигурации загрузки редактора нет файла, к которому можно вернуться.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot save the editor&apos;s boot configuration %1.</source>
        <translation>[Build Tool] Не удаётся сохранить конфигурацию загрузки редактора %1.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot read the project&apos;s boot configuration %1.</source>
        <translation>[Build Tool] Не удаётся прочитать конфигурацию загрузки проекта %1.</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] BootConfig::save.</source>
        <translation>[Build Tool] [Внутренняя ошибка] BootConfig::save.</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (guids db).</source>
        <translation>[Build Tool] Не удаётся создать временный файл (база GUID).</translation>
    </message>
</context>
<context>
    <name>CopyingHandler</name>
    <message>
        <source>[Build Tool] Can&apos;t open %1 file.</source>
        <translation>[Build Tool] Не удаётся открыть файл %1.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t read %1 file.</source>
        <translation>[Build Tool] Не удаётся прочитать файл %1.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy file from (%1) to (%2): the destination lies outside the build folder.</source>
        <translation>[Build Tool] Не удаётся скопировать файл из (%1) в (%2): место назначения находится вне папки сборки.</translation>
    </message>
    <message>
        <source>[Build Tool] %1 file(s) could not be copied or packed.</source>
        <translation>[Build Tool] Не удалось скопировать или упаковать файлов: %1.</translation>
    </message>
    <message>
        <source>Copying - (%1)</source>
        <translation>Копирование - (%1)</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t copy file from (%1) to (%2).</source>
        <translation>[Build Tool] Не удаётся скопировать файл из (%1) в (%2).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t create directory (%1).</source>
        <translation>[Build Tool] Не удаётся создать папку (%1).</translation>
    </message>
    <message>
        <source>Packing - (%1)</source>
        <translation>Упаковка - (%1)</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t pack file (%1) to package (%2).</source>
        <translation>[Build Tool] Не удаётся упаковать файл (%1) в пакет (%2).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t finish package (%1).</source>
        <translation>[Build Tool] Не удаётся завершить пакет (%1).</translation>
    </message>
</context>
<context>
    <name>Creators</name>
    <message>
        <source>Node Dummy</source>
        <translation>Нода-пустышка</translation>
    </message>
    <message>
        <source>World Light</source>
        <translation>Глобальный свет</translation>
    </message>
    <message>
        <source>Omni Light</source>
        <translation>Всенаправленный свет</translation>
    </message>
    <message>
        <source>Player Dummy</source>
        <translation>Пустышка игрока</translation>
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
    <message>
        <source>Select Track</source>
        <translation>Выбор трека</translation>
    </message>
    <message>
        <source>Tracks (*.track)</source>
        <translation>Треки (*.track)</translation>
    </message>
    <message>
        <source>Save Track</source>
        <translation>Сохранение трека</translation>
    </message>
    <message>
        <source>Select Material</source>
        <translation>Выбор материала</translation>
    </message>
    <message>
        <source>Materials (*.mat)</source>
        <translation>Материалы (*.mat)</translation>
    </message>
</context>
<context>
    <name>EditorShortcuts</name>
    <message>
        <source>Open World</source>
        <translation>Открыть мир</translation>
    </message>
</context>
<context>
    <name>EditorStopper</name>
    <message>
        <source>Pausing Editor modules.</source>
        <translation>Приостановка модулей редактора.</translation>
    </message>
</context>
<context>
    <name>EngineFilesSource</name>
    <message>
        <source>Preparing Engine files.</source>
        <translation>Подготовка файлов движка.</translation>
    </message>
    <message>
        <source>[Build Tool] Required file not found (%1).</source>
        <translation>[Build Tool] Обязательный файл не найден (%1).</translation>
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
    <name>EngineViewportWindow</name>
    <message>
        <source>Engine Viewport</source>
        <translation>Вьюпорт движка</translation>
    </message>
    <message>
        <source>Waiting for the engine&apos;s picture</source>
        <translation>Ожидание изображения от движка</translation>
    </message>
</context>
<context>
    <name>ExeSourceFactory</name>
    <message>
        <source>[Build Tool] The application icon is gone; the build has none.</source>
        <translation>[Build Tool] Значок приложения больше не существует; сборка будет без значка.</translation>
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
    <name>ExtraEngineFilesSource</name>
    <message>
        <source>Preparing additional Engine files.</source>
        <translation>Подготовка дополнительных файлов движка.</translation>
    </message>
    <message>
        <source>[Build Tool] File doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Файл не существует (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Video API (Direct X) is not available for Linux.</source>
        <translation>[Build Tool] Видео-API (Direct X) недоступен для Linux.</translation>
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
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Show this at startup</source>
        <translation>Показывать при запуске</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>You&apos;ve changed language settings, please restart KorvaneEditor to apply your changes!</source>
        <translation>Вы изменили настройки языка. Перезапустите KorvaneEditor, чтобы применить изменения!</translation>
    </message>
    <message>
        <source>DISCORD</source>
        <translation>DISCORD</translation>
    </message>
    <message>
        <source>The fastest way to get in touch with KORVANE enthusiasts and the development team. Discuss in real-time what’s important for you.</source>
        <translation>Самый быстрый способ связаться с энтузиастами KORVANE и командой разработчиков. Обсуждайте в реальном времени то, что важно для вас.</translation>
    </message>
    <message>
        <source>Open KORVANE&apos;s official Discord channel</source>
        <translation>Открыть официальный канал KORVANE в Discord</translation>
    </message>
    <message>
        <source>GETTING STARTED</source>
        <translation>НАЧАЛО РАБОТЫ</translation>
    </message>
    <message>
        <source>First time with KORVANE? Start learning about its capabilities, terminology, and project workflow here.</source>
        <translation>Впервые работаете с KORVANE? Начните знакомство с его возможностями, терминологией и порядком работы над проектом здесь.</translation>
    </message>
    <message>
        <source>Read our &lt;b&gt;Getting Started&lt;/b&gt; section in our online documentation</source>
        <translation>Прочитайте раздел &lt;b&gt;Начало работы&lt;/b&gt; в нашей онлайн-документации</translation>
    </message>
    <message>
        <source>VIDEO TUTORIALS</source>
        <translation>ВИДЕОУРОКИ</translation>
    </message>
    <message>
        <source>Learn KORVANE from UI to content optimization by watching our video tutorials.</source>
        <translation>Изучайте KORVANE — от интерфейса до оптимизации контента — с помощью наших видеоуроков.</translation>
    </message>
    <message>
        <source>Watch our video tutorials on Youtube</source>
        <translation>Смотрите наши видеоуроки на YouTube</translation>
    </message>
    <message>
        <source>ONLINE DOCS</source>
        <translation>ДОКУМЕНТАЦИЯ</translation>
    </message>
    <message>
        <source>Our thorough and well-organized documentation covers all aspects of development within KORVANE.</source>
        <translation>Наша подробная и хорошо организованная документация охватывает все аспекты разработки в KORVANE.</translation>
    </message>
    <message>
        <source>Open the latest version of our online documentation at </source>
        <translation>Открыть последнюю версию нашей онлайн-документации на </translation>
    </message>
    <message>
        <source>FORUM</source>
        <translation>ФОРУМ</translation>
    </message>
    <message>
        <source>Have a question? Experienced KORVANE developers answer it on our forum.</source>
        <translation>Есть вопрос? Опытные разработчики KORVANE ответят на него на нашем форуме.</translation>
    </message>
    <message>
        <source>Ask the community on our forum at </source>
        <translation>Задайте вопрос сообществу на нашем форуме </translation>
    </message>
</context>
<context>
    <name>ImpostorGrabberWindow</name>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Impostor Creator</source>
        <translation>Создание импостеров</translation>
    </message>
    <message>
        <source>Final Image</source>
        <translation>Итоговое изображение</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the final image (model as is) for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание итогового изображения (модель как есть) для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the final image name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени итогового изображения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Albedo</source>
        <translation>Альбедо</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the albedo texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание текстуры альбедо для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the albedo texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры альбедо.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Нормали</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the normal texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание текстуры нормалей для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the normals texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры нормалей.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Shading</source>
        <translation>Затенение</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the shading texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание текстуры затенения для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the shading texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры затенения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Baked AO</source>
        <translation>Запечённое AO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the baked AO texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание текстуры запечённого AO для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the baked ambient occlusion texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры запечённого фонового затенения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SSAO</source>
        <translation>SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the SSAO texture (not ray-traced SSAO)  for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание текстуры SSAO (не трассированного SSAO) для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the SSAO (not ray-traced SSAO) texture name.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice:&lt;/b&gt; &lt;em&gt;SSAO texture is automatically applied in the material if there is no baked AO texture.&lt;/em&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры SSAO (не трассированного SSAO).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Примечание:&lt;/b&gt; &lt;em&gt;текстура SSAO применяется в материале автоматически, если нет текстуры запечённого AO.&lt;/em&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Translucence</source>
        <translation>Просвечиваемость</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables generation of the translucence texture for the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает создание текстуры просвечиваемости для импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the translucence texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры просвечиваемости.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <source>&lt;p&gt;Specifies if the depth texture should be generated for the impostor.&lt;/p&gt;&lt;p&gt;This texture significantly improves the look of grabbed impostors so you can keep &quot;fake&quot; trees at a closer range at a little cost (useful for vegetation).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Определяет, создавать ли текстуру глубины для импостора.&lt;/p&gt;&lt;p&gt;Эта текстура заметно улучшает вид импосторов, так что «ненастоящие» деревья можно держать ближе при небольших затратах (полезно для растительности).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the depth texture name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени текстуры глубины.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Opacity Lerp Map</source>
        <translation>Карта интерполяции непрозрачности</translation>
    </message>
    <message>
        <source>&lt;p&gt;Specifies if an additional texture should be generated for the impostor. This texture is used for smooth linear interpolation when the camera rotates around the object avoiding abrupt switching between the sprites.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Определяет, создавать ли дополнительную текстуру для импостора. Она служит для плавной линейной интерполяции при вращении камеры вокруг объекта без резкого переключения спрайтов.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Postfix for the opacity lerp map name.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Постфикс имени карты интерполяции непрозрачности.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>With SSAO</source>
        <translation>С SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed albedo texture stores color values multiplied by the SSAO coefficient.&lt;/p&gt;&lt;p&gt;Makes it possible to improve the relief effect of the impostor.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Текстура альбедо хранит цвета, умноженные на коэффициент SSAO.&lt;/p&gt;&lt;p&gt;Это усиливает рельеф импостора.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Without SSAO</source>
        <translation>Без SSAO</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed albedo texture simply stores color values from the albedo buffer.&lt;/p&gt;&lt;p&gt;When selected, generated impostors look brighter.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Текстура альбедо хранит цвета из буфера альбедо как есть.&lt;/p&gt;&lt;p&gt;Импосторы при этом выглядят светлее.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>For Vegetation</source>
        <translation>Для растительности</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed normal texture will look rounded (i.e. it differs from the normal data stored in the normal buffer).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Текстура нормалей выглядит скруглённой (то есть отличается от данных буфера нормалей).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>For Other Objects</source>
        <translation>Для других объектов</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed normal texture simply stores values from the normal buffer.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Текстура нормалей хранит значения из буфера нормалей как есть.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed translucence texture stores information on vegetation translucence. It imitates translucency of a tree crown at the edges.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Текстура просвечиваемости хранит просвечиваемость растительности. Она имитирует просвечивание кроны дерева по краям.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Grabbed translucence texture simply stores data from the translucence buffer.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Текстура просвечиваемости хранит данные из буфера просвечиваемости как есть.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Resolution of the grabbed texture.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Разрешение создаваемой текстуры.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of frames to be grabbed into the impostor texture, when the camera rotates horizontally around the object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Число кадров в текстуре импостора при вращении камеры вокруг объекта по горизонтали.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of samples per pixel used for supersampling.&lt;/p&gt;&lt;p&gt;Grabbed image is rendered in higher resolution (&lt;em&gt;N&lt;/em&gt; times bigger) and than downsampled to the specified size. &lt;em&gt;Higher&lt;/em&gt; values provide better aliasing reduction.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Число выборок на пиксель при суперсэмплинге.&lt;/p&gt;&lt;p&gt;Изображение рендерится в большем разрешении (в &lt;em&gt;N&lt;/em&gt; раз больше), а затем уменьшается до заданного размера. &lt;em&gt;Большие&lt;/em&gt; значения лучше сглаживают.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Number of frames to be grabbed into the impostor texture, when the camera rotates vertically around the object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Число кадров в текстуре импостора при вращении камеры вокруг объекта по вертикали.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Aspect ratio (width/height) of the grabbed textures.&lt;/p&gt;&lt;p&gt;This parameter affects the size of the impostor texture cell that stores each grabbed frame.&lt;/p&gt;&lt;p&gt;&lt;ul&gt;&lt;li&gt;If you grab impostors for an object having its height significantly greater than width (e.g. pine tree, lamp post, etc.), use &lt;b&gt;4/1&lt;/b&gt; aspect.&lt;/li&gt;&lt;li&gt;Vice versa, for horizontal objects (e.g. fallen pine tree) the value of &lt;b&gt;1/4&lt;/b&gt;  should be used.&lt;/li&gt;&lt;li&gt;If the original object&apos;s width and height are almost the same (e.g. spherical or cuboid-shaped objects), use the aspect of &lt;b&gt;1/1&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Соотношение сторон (ширина/высота) создаваемых текстур.&lt;/p&gt;&lt;p&gt;Оно определяет размер ячейки текстуры импостора, в которой хранится каждый кадр.&lt;/p&gt;&lt;p&gt;&lt;ul&gt;&lt;li&gt;Для объектов, высота которых значительно больше ширины (сосна, фонарный столб и т. п.), используйте &lt;b&gt;4/1&lt;/b&gt;.&lt;/li&gt;&lt;li&gt;Для горизонтальных объектов (например, упавшая сосна) — наоборот, &lt;b&gt;1/4&lt;/b&gt;.&lt;/li&gt;&lt;li&gt;Если ширина и высота почти равны (шарообразные или кубические объекты), используйте &lt;b&gt;1/1&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Texture padding.&lt;/p&gt;&lt;p&gt;The recommended value is &lt;b&gt;256&lt;/b&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Отступ текстуры.&lt;/p&gt;&lt;p&gt;Рекомендуемое значение — &lt;b&gt;256&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Impostors Creator</source>
        <translation>Создание импосторов</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Текстуры</translation>
    </message>
    <message>
        <source>Texture file format</source>
        <translation>Формат файла текстуры</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Phi</source>
        <translation>Фи</translation>
    </message>
    <message>
        <source>Supersampling</source>
        <translation>Суперсэмплинг</translation>
    </message>
    <message>
        <source>Theta</source>
        <translation>Тета</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Соотношение</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Отступ</translation>
    </message>
    <message>
        <source>&lt;p&gt;Create impostor for the selected object.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Создать импостор для выбранного объекта.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Grabbing Impostor Textures...</source>
        <translation>Создание текстур импостора…</translation>
    </message>
    <message>
        <source>These textures could not be written, so they were not imported:
%1</source>
        <translation>Эти текстуры не удалось записать, поэтому они не импортированы:
%1</translation>
    </message>
    <message>
        <source>The impostor material could not be made, so no impostor node was added. Check that the engine&apos;s impostor base materials are in the project and that the folder can be written.</source>
        <translation>Не удалось создать материал импостора, поэтому узел импостора не добавлен. Проверьте, что базовые материалы импосторов движка есть в проекте и что папка доступна для записи.</translation>
    </message>
    <message>
        <source>Memory ran out, so the impostor bake stopped. No impostor material or node was made and the world is as it was. A lower resolution or supersampling needs less memory.</source>
        <translation>Закончилась память, поэтому запекание импостора остановлено. Материал и узел импостора не созданы, мир остался прежним. При меньшем разрешении или суперсэмплинге нужно меньше памяти.</translation>
    </message>
    <message>
        <source>These textures had been written when it stopped:
%1</source>
        <translation>Эти текстуры уже были записаны к моменту остановки:
%1</translation>
    </message>
</context>
<context>
    <name>Item</name>
    <message>
        <source>Surface Name</source>
        <translation>Имя поверхности</translation>
    </message>
    <message>
        <source>Mesh Name</source>
        <translation>Имя меша</translation>
    </message>
    <message>
        <source>World Node</source>
        <translation>Узел мира</translation>
    </message>
    <message>
        <source>Mesh Instances</source>
        <translation>Экземпляры меша</translation>
    </message>
    <message>
        <source>Polygons Per Surface</source>
        <translation>Полигонов на поверхность</translation>
    </message>
    <message>
        <source>Viewport Polygons</source>
        <translation>Полигоны во вьюпорте</translation>
    </message>
    <message>
        <source>Shadow Polygons</source>
        <translation>Полигоны теней</translation>
    </message>
    <message>
        <source>Reflection Polygons</source>
        <translation>Полигоны отражений</translation>
    </message>
    <message>
        <source>Sum Polygons</source>
        <translation>Сумма полигонов</translation>
    </message>
    <message>
        <source>Min Visibility</source>
        <translation>Мин. видимость</translation>
    </message>
    <message>
        <source>Max Visibility</source>
        <translation>Макс. видимость</translation>
    </message>
    <message>
        <source>Min Fade</source>
        <translation>Мин. затухание</translation>
    </message>
    <message>
        <source>Max Fade</source>
        <translation>Макс. затухание</translation>
    </message>
    <message>
        <source>Min Parent</source>
        <translation>Мин. родитель</translation>
    </message>
    <message>
        <source>Max Parent</source>
        <translation>Макс. родитель</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Пересечение</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>Столкновение</translation>
    </message>
    <message>
        <source>Physics Intersection</source>
        <translation>Физическое пересечение</translation>
    </message>
    <message>
        <source>Lightmap</source>
        <translation>Карта освещения</translation>
    </message>
    <message>
        <source>Custom Surface Texture</source>
        <translation>Своя текстура поверхности</translation>
    </message>
    <message>
        <source>Lighting Mode</source>
        <translation>Режим освещения</translation>
    </message>
    <message>
        <source>Cast Omni And Proj Shadows</source>
        <translation>Тени от точечных и проекторных источников</translation>
    </message>
    <message>
        <source>Cast World Shadows</source>
        <translation>Тени от мирового света</translation>
    </message>
    <message>
        <source>Cast Environment Probe Shadows</source>
        <translation>Тени от зондов окружения</translation>
    </message>
    <message>
        <source>VRAM Size</source>
        <translation>Размер в видеопамяти</translation>
    </message>
    <message>
        <source>RAM Size</source>
        <translation>Размер в памяти</translation>
    </message>
    <message>
        <source>Disk Size</source>
        <translation>Размер на диске</translation>
    </message>
    <message>
        <source>Dips</source>
        <translation>Вызовы отрисовки</translation>
    </message>
    <message>
        <source>Sum Dips</source>
        <translation>Сумма вызовов отрисовки</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Статический</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Динамический</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Расширенный</translation>
    </message>
</context>
<context>
    <name>Korvane::detail::TrackEditorPanel</name>
    <message>
        <source>Track time: %1</source>
        <translation>Время трека: %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Нода</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Time: %1 / %2</source>
        <translation>Время: %1 / %2</translation>
    </message>
    <message>
        <source>Set Key</source>
        <translation>Поставить ключ</translation>
    </message>
    <message>
        <source>Keys the node of the current key where it stands now, at the time shown</source>
        <translation>Ставит ключ ноде текущего ключа там, где она стоит сейчас, в показанное время</translation>
    </message>
</context>
<context>
    <name>KorvaneEditor::Application</name>
    <message>
        <source>KorvaneEditor</source>
        <translation>KorvaneEditor</translation>
    </message>
    <message>
        <source>A thread could not start, so the editor has to close: the system allows no further thread now. Close programs you don&apos;t need or raise the limit on processes, then start the editor again.</source>
        <translation>Не удалось запустить поток, поэтому редактор должен закрыться: система сейчас не разрешает больше ни одного потока. Закройте ненужные программы или увеличьте ограничение на число процессов, затем запустите редактор снова.</translation>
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
    <message>
        <source>Opaque</source>
        <translation>Непрозрачный</translation>
    </message>
    <message>
        <source>Opaque Tessellated</source>
        <translation>Непрозрачный с тесселяцией</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Прозрачный</translation>
    </message>
    <message>
        <source>Transparent Tessellated</source>
        <translation>Прозрачный с тесселяцией</translation>
    </message>
    <message>
        <source>Unlit</source>
        <translation>Неосвещаемый</translation>
    </message>
    <message>
        <source>Unlit Tessellated</source>
        <translation>Неосвещаемый с тесселяцией</translation>
    </message>
    <message>
        <source>Compute</source>
        <translation>Вычислительный</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>Фрагментный</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Геометрический</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>Вершинный</translation>
    </message>
    <message>
        <source>YPK</source>
        <translation>YPK</translation>
    </message>
    <message>
        <source>Create World</source>
        <translation>Создать мир</translation>
    </message>
    <message>
        <source>Create Landscape Layer Map</source>
        <translation>Создать карту слоёв ландшафта</translation>
    </message>
    <message>
        <source>Material Graph</source>
        <translation>Граф материала</translation>
    </message>
    <message>
        <source>Material Subgraph</source>
        <translation>Подграф материала</translation>
    </message>
    <message>
        <source>Create Material</source>
        <translation>Создать материал</translation>
    </message>
    <message>
        <source>Inherit From Base Material</source>
        <translation>Унаследовать от базового материала</translation>
    </message>
    <message>
        <source>Create Code</source>
        <translation>Создать код</translation>
    </message>
    <message>
        <source>C# Component</source>
        <translation>Компонент C#</translation>
    </message>
    <message>
        <source>Base Material</source>
        <translation>Базовый материал</translation>
    </message>
    <message>
        <source>Decal</source>
        <translation>Декаль</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Меш</translation>
    </message>
    <message>
        <source>Custom Post</source>
        <translation>Пользовательский постэффект</translation>
    </message>
    <message>
        <source>Shader</source>
        <translation>Шейдер</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Initializing material graphs...</source>
        <translation>Инициализация графов материалов...</translation>
    </message>
    <message>
        <source>Initializing assets...</source>
        <translation>Инициализация ассетов...</translation>
    </message>
    <message>
        <source>Initializing auxiliary systems...</source>
        <translation>Инициализация вспомогательных систем...</translation>
    </message>
    <message>
        <source>Initializing engine...</source>
        <translation>Инициализация движка...</translation>
    </message>
    <message>
        <source>KorvaneEditor</source>
        <translation>KorvaneEditor</translation>
    </message>
    <message>
        <source>The engine could not start, so the editor has to close. Check that the project&apos;s data folder exists and can be read; the engine log tells more.</source>
        <translation>Не удалось запустить движок, поэтому редактор будет закрыт. Убедитесь, что папка данных проекта существует и доступна для чтения; подробности — в журнале движка.</translation>
    </message>
    <message>
        <source>If it&apos;s too slow, open data/configs/default.boot and change materials_loading_mode to 1.</source>
        <translation>Если это слишком медленно, откройте data/configs/default.boot и измените materials_loading_mode на 1.</translation>
    </message>
    <message>
        <source>Shaders Compilation... %1%</source>
        <translation>Компиляция шейдеров... %1%</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>Импортировать пакет</translation>
    </message>
    <message>
        <source>Export Package</source>
        <translation>Экспортировать пакет</translation>
    </message>
    <message>
        <source>Cratehold Package History</source>
        <translation>История пакетов Cratehold</translation>
    </message>
    <message>
        <source>Precompile All Shaders</source>
        <translation>Предкомпилировать все шейдеры</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles forced compilation of all shaders in your project on and off.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNING!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Shader cache is required for optimum and stable performance. Disabling cache generation, results in a large number of spikes at run time!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Performance measurement without the completely generated shaders cache makes no sense!&lt;/p&gt;&lt;p&gt;You can temporarily disable this option, but be sure to enable it again before handing over the final build to your customers. Remember, shaders cache is generated only once, a shader already cached won&apos;t be re-compiled again.&lt;/p&gt;&lt;p&gt;You can also enable additional shader cache generation when creating the final build via the &lt;b&gt;Create Build&lt;/b&gt; tool.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает и выключает принудительную компиляцию всех шейдеров проекта.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;ВНИМАНИЕ!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Кэш шейдеров необходим для оптимальной и стабильной производительности. Если отключить его создание, во время работы будут возникать многочисленные просадки производительности!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Измерять производительность без полностью созданного кэша шейдеров бессмысленно!&lt;/p&gt;&lt;p&gt;Эту опцию можно временно отключить, но обязательно включите её снова перед передачей финальной сборки заказчикам. Помните: кэш шейдеров создаётся только один раз, уже кэшированный шейдер повторно компилироваться не будет.&lt;/p&gt;&lt;p&gt;Дополнительное создание кэша шейдеров можно также включить при создании финальной сборки с помощью инструмента &lt;b&gt;Создать сборку&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Please, don&apos;t modify &quot;auto_quit&quot; variable. Editor is responsible for shutting down the Engine.</source>
        <translation>Не изменяйте переменную &quot;auto_quit&quot;. За завершение работы движка отвечает редактор.</translation>
    </message>
    <message>
        <source>Editor Plugin Manager</source>
        <translation>Менеджер плагинов редактора</translation>
    </message>
    <message>
        <source>Cache directory is not writable: &quot;%1&quot;. Will use the default cache directory: &quot;%2&quot;.</source>
        <translation>Каталог кэша недоступен для записи: &quot;%1&quot;. Будет использован каталог кэша по умолчанию: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Cache directory is not writable: &quot;%1&quot;.</source>
        <translation>Каталог кэша недоступен для записи: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Initializing assets... %2%</source>
        <translation>Инициализация ассетов... %2%</translation>
    </message>
    <message>
        <source>Assets Using This One</source>
        <translation>Ассеты, использующие этот</translation>
    </message>
    <message>
        <source>World Nodes Using This One</source>
        <translation>Узлы мира, использующие этот</translation>
    </message>
    <message>
        <source>Assets Used</source>
        <translation>Используемые ассеты</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Анализ ассетов проекта. Пожалуйста, подождите.
В зависимости от размера проекта это может занять некоторое время.</translation>
    </message>
    <message>
        <source>There are no selected assets.</source>
        <translation>Нет выбранных ассетов.</translation>
    </message>
    <message>
        <source>Select Asset To Replace</source>
        <translation>Выберите ассет для замены</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>Заменить ссылки на ассет</translation>
    </message>
    <message>
        <source>Selected asset(s) will be permanently replaced in all other assets using them in this project.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>Выбранные ассеты будут безвозвратно заменены во всех остальных ассетах проекта, которые их используют.
Вы действительно хотите продолжить?
Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Ассеты</translation>
    </message>
    <message>
        <source>Replacing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Замена ассетов в проекте. Пожалуйста, подождите.
В зависимости от размера проекта это может занять некоторое время.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Failed to create destination folder</source>
        <translation>Не удалось создать папку назначения</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Build Folder is not empty. All the files it contains will be deleted permanently.
Are you sure you want to continue?</source>
        <translation>Папка сборки не пуста. Все находящиеся в ней файлы будут безвозвратно удалены.
Вы уверены, что хотите продолжить?</translation>
    </message>
    <message>
        <source>Save World</source>
        <translation>Сохранить мир</translation>
    </message>
    <message>
        <source>The current world contains unsaved changes.
Do you want to save them before assembling the project?</source>
        <translation>Текущий мир содержит несохранённые изменения.
Сохранить их перед сборкой проекта?</translation>
    </message>
    <message>
        <source>The current world contains unsaved changes.
Do you want to save them before exporting the project?</source>
        <translation>Текущий мир содержит несохранённые изменения.
Сохранить их перед экспортом проекта?</translation>
    </message>
    <message>
        <source>Project build successful</source>
        <translation>Проект успешно собран</translation>
    </message>
    <message>
        <source>All your C# components were built successfully.</source>
        <translation>Все ваши компоненты C# успешно собраны.</translation>
    </message>
    <message>
        <source>Failed to build your project</source>
        <translation>Не удалось собрать проект</translation>
    </message>
    <message>
        <source>Errors were detected while building some of your C# components. Click this message for details.</source>
        <translation>При сборке некоторых компонентов C# обнаружены ошибки. Нажмите на это сообщение, чтобы узнать подробности.</translation>
    </message>
    <message>
        <source>A property with the specified name (%1) already exists in the project. Please try setting another name.</source>
        <translation>Свойство с указанным именем (%1) уже существует в проекте. Попробуйте задать другое имя.</translation>
    </message>
    <message>
        <source>Can&apos;t rename C# Component. The name (%1) is invalid. Please try setting another name.</source>
        <translation>Не удалось переименовать компонент C#. Имя (%1) недопустимо. Попробуйте задать другое имя.</translation>
    </message>
    <message>
        <source>The Build Folder (%1) holds files that no build made. All of them will be deleted permanently.
Are you sure you want to continue?</source>
        <translation>В папке сборки (%1) есть файлы, созданные не сборкой. Все они будут безвозвратно удалены.
Вы уверены, что хотите продолжить?</translation>
    </message>
    <message>
        <source>Failed to write to the destination folder (%1)</source>
        <translation>Не удалось записать в папку назначения (%1)</translation>
    </message>
    <message>
        <source>The project&apos;s assets could not be read, so the editor has to close. The system may be short of memory: close programs you don&apos;t need and start the editor again; the log tells more.</source>
        <translation>Не удалось прочитать ассеты проекта, поэтому редактор должен закрыться. Возможно, системе не хватает памяти: закройте ненужные программы и снова запустите редактор; подробности в журнале.</translation>
    </message>
</context>
<context>
    <name>LightBakingTool::ProgressWidget</name>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Baking light</source>
        <translation>Запекание освещения</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Подготовка</translation>
    </message>
</context>
<context>
    <name>LightBakingWidget</name>
    <message>
        <source>Light Baking</source>
        <translation>Запекание освещения</translation>
    </message>
    <message>
        <source>Whole World</source>
        <translation>Весь мир</translation>
    </message>
    <message>
        <source>Selected Nodes</source>
        <translation>Выбранные ноды</translation>
    </message>
    <message>
        <source>Bake:</source>
        <translation>Запечь:</translation>
    </message>
    <message>
        <source>Stopping the bake...</source>
        <translation>Остановка запекания...</translation>
    </message>
    <message>
        <source>Waiting for the engine to bake lighting.</source>
        <translation>Ожидание запекания освещения движком.</translation>
    </message>
    <message>
        <source>The bake has ended.</source>
        <translation>Запекание завершено.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Bake</source>
        <translation>Запечь</translation>
    </message>
    <message>
        <source>Open a world to bake its lighting.</source>
        <translation>Откройте мир, чтобы запечь его освещение.</translation>
    </message>
</context>
<context>
    <name>LightMeter</name>
    <message>
        <source>%1 lx</source>
        <translation>%1 лк</translation>
    </message>
</context>
<context>
    <name>LightMeterMaxIntensityWidget</name>
    <message>
        <source>Max intensity</source>
        <translation>Макс. интенсивность</translation>
    </message>
</context>
<context>
    <name>MainExeFilesSource</name>
    <message>
        <source>Preparing main executable file.</source>
        <translation>Подготовка основного исполняемого файла.</translation>
    </message>
    <message>
        <source>[Build Tool] Required file doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Необходимый файл не существует (%1).</translation>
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
    <name>MaterialEditor::MaterialGraphWindow</name>
    <message>
        <source>Material Graph - %1</source>
        <translation>Граф материала - %1</translation>
    </message>
    <message>
        <source>Subgraphs:</source>
        <translation>Подграфы:</translation>
    </message>
    <message>
        <source>Output material:</source>
        <translation>Выходной материал:</translation>
    </message>
</context>
<context>
    <name>MeshAnimationsWidget</name>
    <message>
        <source>Frames: %1</source>
        <translation>Кадров: %1</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Кадр %1</translation>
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
    <name>OutputDirRemover</name>
    <message>
        <source>Removing build output directory.</source>
        <translation>Удаление папки результатов сборки.</translation>
    </message>
    <message>
        <source>[Build Tool] Refused to clear output directory (%1): %2</source>
        <translation>[Build Tool] Очистка папки результатов (%1) отклонена: %2</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t clear output directory (%1).</source>
        <translation>[Build Tool] Не удаётся очистить папку результатов (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t create output directory (%1).</source>
        <translation>[Build Tool] Не удаётся создать папку результатов (%1).</translation>
    </message>
    <message>
        <source>it holds files that no build made, and nobody confirmed that they may be deleted.</source>
        <translation>в ней есть файлы, созданные не сборкой, и никто не подтвердил, что их можно удалить.</translation>
    </message>
    <message>
        <source>[Build Tool] Can&apos;t mark output directory (%1).</source>
        <translation>[Build Tool] Не удаётся отметить папку результатов (%1) как результат сборки.</translation>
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
    <message>
        <source>[Package Export] can&apos;t write into (%1), it is one of the exported files.</source>
        <translation>[Package Export] Невозможно записать в (%1): это один из экспортируемых файлов.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t export (%1) file, its path is too long for a package.</source>
        <translation>[Package Export] не удаётся экспортировать файл (%1): его путь слишком длинный для пакета.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t open (%1) file for writing: %2.</source>
        <translation>[Package Export] не удаётся открыть файл (%1) для записи: %2.</translation>
    </message>
    <message>
        <source>[Package Export] can&apos;t write (%1) file: %2.</source>
        <translation>[Package Export] не удаётся записать файл (%1): %2.</translation>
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
    <name>PipelineCreator</name>
    <message>
        <source>[Build Tool] Plugin name refused (%1).</source>
        <translation>[Build Tool] Имя плагина отклонено (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin name doesn&apos;t start with &quot;Korvane&quot; (%1).</source>
        <translation>[Build Tool] Имя плагина не начинается с &quot;Korvane&quot; (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Folder path holds a backslash (%1).</source>
        <translation>[Build Tool] Путь к папке содержит обратную косую черту (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Folder doesn&apos;t exist (%1).</source>
        <translation>[Build Tool] Папка не существует (%1).</translation>
    </message>
</context>
<context>
    <name>PluginFilesSource</name>
    <message>
        <source>Preparing plugin files.</source>
        <translation>Подготовка файлов плагинов.</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin file not found (%1).</source>
        <translation>[Build Tool] Файл плагина не найден (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] Plugin dependency file not found (%1).</source>
        <translation>[Build Tool] Файл зависимости плагина не найден (%1).</translation>
    </message>
</context>
<context>
    <name>PrecompileAllShadersPopupWidget</name>
    <message>
        <source>Turn Off Shaders Precompilation</source>
        <translation>Отключить предкомпиляцию шейдеров</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles forced compilation of all shaders in your project on and off.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;WARNING!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Shader cache is required for optimum and stable performance. Disabling cache generation, results in a large number of spikes at run time!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Performance measurement without the completely generated shaders cache makes no sense!&lt;/p&gt;&lt;p&gt;You can temporarily disable this option, but be sure to enable it again before handing over the final build to your customers. Remember, shaders cache is generated only once, a shader already cached won&apos;t be re-compiled again.&lt;/p&gt;&lt;p&gt;You can also enable additional shader cache generation when creating the final build via the &lt;b&gt;Create Build&lt;/b&gt; tool.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает и отключает принудительную компиляцию всех шейдеров проекта.&lt;/p&gt;&lt;p&gt;&lt;font color=&quot;#ff887f&quot;&gt;&lt;b&gt;ВНИМАНИЕ!&lt;/b&gt;&lt;/font&gt; &lt;b&gt;Кэш шейдеров необходим для оптимальной и стабильной производительности. Без создания кэша во время работы возникает множество рывков!&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Измерять производительность без полностью созданного кэша шейдеров бессмысленно!&lt;/p&gt;&lt;p&gt;Эту опцию можно временно отключить, но обязательно включите её снова перед передачей финальной сборки заказчикам. Кэш шейдеров создаётся только один раз: уже кэшированный шейдер повторно не компилируется.&lt;/p&gt;&lt;p&gt;Дополнительное создание кэша шейдеров можно также включить при создании финальной сборки в инструменте &lt;b&gt;Create Build&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Compiling shaders:</source>
        <translation>Компиляция шейдеров:</translation>
    </message>
    <message>
        <source>Current material:</source>
        <translation>Текущий материал:</translation>
    </message>
    <message>
        <source>%1 material%2 remaining</source>
        <translation>Материал%2 в очереди: %1</translation>
    </message>
    <message>
        <source>s</source>
        <comment>plural ending of the word material</comment>
        <translation>ов</translation>
    </message>
</context>
<context>
    <name>PrecompileShaders</name>
    <message>
        <source>Create Materials - %1%.</source>
        <translation>Создание материалов - %1%.</translation>
    </message>
    <message>
        <source>Shaders compilation - %1%.</source>
        <translation>Компиляция шейдеров - %1%.</translation>
    </message>
</context>
<context>
    <name>RandomizerWidget</name>
    <message>
        <source>Randomizer</source>
        <translation>Рандомизатор</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>From</source>
        <translation>От</translation>
    </message>
    <message>
        <source>To</source>
        <translation>До</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the X axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальное смещение выбранных узлов вдоль оси X, в единицах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the X axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальное смещение выбранных узлов вдоль оси X, в единицах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the Y axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальное смещение выбранных узлов вдоль оси Y, в единицах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the Y axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальное смещение выбранных узлов вдоль оси Y, в единицах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum offset along the Z axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальное смещение выбранных узлов вдоль оси Z, в единицах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum offset along the Z axis for selected nodes, in units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальное смещение выбранных узлов вдоль оси Z, в единицах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the X axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальный угол поворота выбранных узлов вокруг оси X, в градусах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the X axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальный поворот выбранных узлов вокруг оси X, в градусах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the Y axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальный угол поворота выбранных узлов вокруг оси Y, в градусах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the Y axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальный поворот выбранных узлов вокруг оси Y, в градусах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum rotation angle around the Z axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальный угол поворота выбранных узлов вокруг оси Z, в градусах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum rotation around the Z axis for selected nodes, in degrees.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальный поворот выбранных узлов вокруг оси Z, в градусах.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles uniform scale on and off.&lt;/p&gt;&lt;p&gt;When enabled a single scaling factor range will be used for all axes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает и отключает равномерный масштаб.&lt;/p&gt;&lt;p&gt;Если включено, для всех осей используется один диапазон коэффициента масштаба.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Uniform scale</source>
        <translation>Равномерный масштаб</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the X axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальный коэффициент масштаба выбранных узлов вдоль оси X.&lt;/p&gt;&lt;p&gt;Чтобы уменьшить выбранные узлы, укажите значения в диапазоне &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the X axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальный коэффициент масштаба выбранных узлов вдоль оси X.&lt;/p&gt;&lt;p&gt;Чтобы уменьшить выбранные узлы, укажите значения в диапазоне &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the Y axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальный коэффициент масштаба выбранных узлов вдоль оси Y.&lt;/p&gt;&lt;p&gt;Чтобы уменьшить выбранные узлы, укажите значения в диапазоне &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the Y axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальный коэффициент масштаба выбранных узлов вдоль оси Y.&lt;/p&gt;&lt;p&gt;Чтобы уменьшить выбранные узлы, укажите значения в диапазоне &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Minimum scale factor along the Z axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Минимальный коэффициент масштаба выбранных узлов вдоль оси Z.&lt;/p&gt;&lt;p&gt;Чтобы уменьшить выбранные узлы, укажите значения в диапазоне &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Maximum scale factor along the Z axis for selected nodes.&lt;/p&gt;&lt;p&gt;To downscale  selected nodes, specify values in range &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Максимальный коэффициент масштаба выбранных узлов вдоль оси Z.&lt;/p&gt;&lt;p&gt;Чтобы уменьшить выбранные узлы, укажите значения в диапазоне &lt;b&gt;[0;1)&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles adding the specified nodes as &lt;em&gt;NodeReferences&lt;/em&gt; to the scene on and off.&lt;/p&gt;&lt;p&gt;When disabled, the replaced nodes will change their types to the types of the replacing nodes stored in the &lt;b&gt;*.node&lt;/b&gt; files.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает и отключает добавление указанных узлов в сцену как &lt;em&gt;NodeReference&lt;/em&gt;.&lt;/p&gt;&lt;p&gt;Если отключено, заменённые узлы получат типы заменяющих узлов из файлов &lt;b&gt;*.node&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Place Nodes as NodeReference</source>
        <translation>Размещать узлы как NodeReference</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Узлы</translation>
    </message>
    <message>
        <source>&lt;p&gt;Add a new &lt;b&gt;*.node&lt;/b&gt; or &lt;b&gt;*. mesh&lt;/b&gt; file to be used to replace selected nodes.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Добавить новый файл &lt;b&gt;*.node&lt;/b&gt; или &lt;b&gt;*.mesh&lt;/b&gt; для замены выбранных узлов.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Replace selected nodes with the ones taken randomly from the list above, having ther transformation parameters set randomly according to specified ranges for translation, rotation and scale.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Заменить выбранные узлы случайно взятыми из списка выше; их преобразования задаются случайно в указанных диапазонах смещения, поворота и масштаба.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
</context>
<context>
    <name>ResettableWidget</name>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>ScriptLauncherFilesSource</name>
    <message>
        <source>[Build Tool] The launcher script cannot pass the argument (%1).</source>
        <translation>[Build Tool] Скрипт запуска не может передать аргумент (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] [Internal error] System is unknown (%1).</source>
        <translation>[Build Tool] [Внутренняя ошибка] Неизвестная система (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] The launcher script cannot name the file (%1).</source>
        <translation>[Build Tool] Скрипт запуска не может указать файл (%1).</translation>
    </message>
    <message>
        <source>Preparing Launcher files (script).</source>
        <translation>Подготовка файлов запуска (скрипт).</translation>
    </message>
    <message>
        <source>[Build Tool] Cannot create a temporary file (script config).</source>
        <translation>[Build Tool] Не удаётся создать временный файл (настройки скрипта).</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Show tool tips</source>
        <translation>Показывать подсказки</translation>
    </message>
    <message>
        <source>Precompile all shaders</source>
        <translation>Предкомпилировать все шейдеры</translation>
    </message>
    <message>
        <source>Advanced node view</source>
        <translation>Расширенный вид нод</translation>
    </message>
    <message>
        <source>Update while the editor is inactive</source>
        <translation>Обновлять, когда редактор неактивен</translation>
    </message>
    <message>
        <source>Reopen the last world at the next start</source>
        <translation>Открывать последний мир при следующем запуске</translation>
    </message>
    <message>
        <source>Editor cache folder</source>
        <translation>Папка кэша редактора</translation>
    </message>
    <message>
        <source>Terrain cache folder</source>
        <translation>Папка кэша террейна</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
    <message>
        <source>Show help at startup</source>
        <translation>Показывать справку при запуске</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Ассеты</translation>
    </message>
    <message>
        <source>Import new files at start</source>
        <translation>Импортировать новые файлы при запуске</translation>
    </message>
    <message>
        <source>GPU texture compression</source>
        <translation>Сжатие текстур на GPU</translation>
    </message>
    <message>
        <source>World</source>
        <translation>Мир</translation>
    </message>
    <message>
        <source>Select created nodes</source>
        <translation>Выделять созданные ноды</translation>
    </message>
    <message>
        <source>Extensions of your own text files in which asset references are looked for, separated by commas.</source>
        <translation>Расширения ваших собственных текстовых файлов, в которых ищутся ссылки на ассеты, через запятую.</translation>
    </message>
    <message>
        <source>Text file extensions</source>
        <translation>Расширения текстовых файлов</translation>
    </message>
</context>
<context>
    <name>ShadersCompilationPopupWidget</name>
    <message>
        <source>Compiling Shaders</source>
        <translation>Компиляция шейдеров</translation>
    </message>
</context>
<context>
    <name>SoundFilesSource</name>
    <message>
        <source>Preparing a sound library.</source>
        <translation>Подготовка звуковой библиотеки.</translation>
    </message>
    <message>
        <source>[Build Tool] File not found (%1).</source>
        <translation>[Build Tool] Файл не найден (%1).</translation>
    </message>
</context>
<context>
    <name>TextureScreenDensityWidget</name>
    <message>
        <source>Below 0.5 texels per pixel</source>
        <translation>Менее 0,5 текселя на пиксель</translation>
    </message>
    <message>
        <source>About 1 texel per pixel</source>
        <translation>Около 1 текселя на пиксель</translation>
    </message>
    <message>
        <source>Above 2 texels per pixel</source>
        <translation>Более 2 текселей на пиксель</translation>
    </message>
    <message>
        <source>Mip level 0</source>
        <translation>Mip-уровень 0</translation>
    </message>
    <message>
        <source>Mip level 1</source>
        <translation>Mip-уровень 1</translation>
    </message>
    <message>
        <source>Mip level 2</source>
        <translation>Mip-уровень 2</translation>
    </message>
    <message>
        <source>Mip level 3</source>
        <translation>Mip-уровень 3</translation>
    </message>
    <message>
        <source>Mip level 4 and above</source>
        <translation>Mip-уровень 4 и выше</translation>
    </message>
    <message>
        <source>Texture Mip Levels</source>
        <translation>Mip-уровни текстур</translation>
    </message>
    <message>
        <source>Texture Screen Density</source>
        <translation>Экранная плотность текстур</translation>
    </message>
</context>
<context>
    <name>ThumbnailsGenerationPopupWidget</name>
    <message>
        <source>Thumbnails Generation</source>
        <translation>Создание миниатюр</translation>
    </message>
    <message>
        <source>Current Asset:</source>
        <translation>Текущий ассет:</translation>
    </message>
</context>
<context>
    <name>Tracker</name>
    <message>
        <source>Tracker</source>
        <translation>Трекер</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Can&apos;t load track
</source>
        <translation>Не удаётся загрузить трек
</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Clear tracks?</source>
        <translation>Очистить треки?</translation>
    </message>
    <message>
        <source>Tracker - %1</source>
        <translation>Трекер – %1</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>UserFilesSource</name>
    <message>
        <source>Preparing user files.</source>
        <translation>Подготовка пользовательских файлов.</translation>
    </message>
    <message>
        <source>[Build Tool] Rule skipped, its destination leaves the build folder (%1 -&gt; %2).</source>
        <translation>[Build Tool] Правило пропущено: его назначение выходит за пределы папки сборки (%1 -&gt; %2).</translation>
    </message>
    <message>
        <source>[Build Tool] Path (and/or wildcard) not recognized (%1).</source>
        <translation>[Build Tool] Путь (и/или шаблон) не распознан (%1).</translation>
    </message>
    <message>
        <source>[Build Tool] No files will be copied from this path (%1).</source>
        <translation>[Build Tool] Из этого пути не будет скопировано ни одного файла (%1).</translation>
    </message>
</context>
<context>
    <name>VideoGrabberController</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Error grabbing sequence: track not specified</source>
        <translation>Ошибка записи последовательности: трек не указан</translation>
    </message>
    <message>
        <source>Error grabbing sequence: failed to load track &quot;%1&quot;</source>
        <translation>Ошибка записи последовательности: не удалось загрузить трек «%1»</translation>
    </message>
</context>
<context>
    <name>VideoGrabberForm</name>
    <message>
        <source>Video Grabber</source>
        <translation>Запись видео</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>&lt;p&gt;Take a single screenshot.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Сделать один снимок экрана.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Single shot</source>
        <translation>Один снимок</translation>
    </message>
    <message>
        <source>&lt;p&gt;Take a sequence of screenshots with the specified FPS according to the loaded &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; file.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Снять последовательность снимков с заданной частотой кадров по загруженному файлу &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Последовательность</translation>
    </message>
    <message>
        <source>&lt;p&gt;Frame rate of the track animation to grab.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Частота кадров записываемой анимации трека.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>к/с</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Трек</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to a &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt; file.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Путь к файлу &lt;b&gt;&lt;em&gt;*.track&lt;/em&gt;&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Tracker file</source>
        <translation>Файл трека</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>&lt;p&gt;Camera, the viewport of which should be captured.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Камера, вид которой нужно записать.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Update the list of available cameras.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Обновить список доступных камер.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warmup</source>
        <translation>Прогрев</translation>
    </message>
    <message>
        <source>&lt;p&gt;Warm up of the video grabber: the number of frames to skip before capturing the viewport.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Прогрев записи видео: число кадров, пропускаемых перед записью вида.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>кадров</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Output width.</source>
        <translation>Ширина результата.</translation>
    </message>
    <message>
        <source>Output height.</source>
        <translation>Высота результата.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Reset to the current viewport resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Сбросить на разрешение текущего вида.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Anti-aliasing</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>&lt;p&gt;Anti-aliasing mode for the output image.&lt;/p&gt;
&lt;p&gt;The image is captured with the output resolution multiplied by the specified value (by 2 or 4) and then it is resized to the initial output resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Режим сглаживания результата.&lt;/p&gt;
&lt;p&gt;Изображение снимается с разрешением, умноженным на заданное значение (2 или 4), и затем уменьшается до исходного разрешения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Output Files</source>
        <translation>Выходные файлы</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Destination folder.</source>
        <translation>Папка назначения.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>8 bit per channel</source>
        <translation>8 бит на канал</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggles capturing of the transparent background of the scene on and off.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает и выключает запись прозрачного фона сцены.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Background alpha mask</source>
        <translation>Альфа-маска фона</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>16 bit per channel</source>
        <translation>16 бит на канал</translation>
    </message>
    <message>
        <source>File saved: %1
</source>
        <translation>Файл сохранён: %1
</translation>
    </message>
    <message>
        <source>Sequence saved
</source>
        <translation>Последовательность сохранена
</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Cannot save file: %1</source>
        <translation>Не удаётся сохранить файл: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Resolution settings are very high and driver can crash during capturing.</source>
        <translation>Разрешение очень высокое, драйвер может аварийно завершиться во время записи.</translation>
    </message>
    <message>
        <source>Proceed anyway?</source>
        <translation>Всё равно продолжить?</translation>
    </message>
    <message>
        <source>Save path</source>
        <translation>Папка сохранения</translation>
    </message>
</context>
<context>
    <name>VideoGrabberProgress</name>
    <message>
        <source>Grabbing...</source>
        <translation>Запись...</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>кадров</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <source>%1 / %2 frames</source>
        <translation>%1 / %2 кадров</translation>
    </message>
</context>
<context>
    <name>VideoGrabberState</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Can&apos;t find &quot;%1&quot; player</source>
        <translation>Не удаётся найти игрока «%1»</translation>
    </message>
</context>
<context>
    <name>ViewportManager</name>
    <message>
        <source>Viewport %1</source>
        <translation>Вьюпорт %1</translation>
    </message>
</context>
<context>
    <name>ViewportWindowScene</name>
    <message>
        <source>Lit</source>
        <translation>С освещением</translation>
    </message>
    <message>
        <source>Light Meter</source>
        <translation>Люксметр</translation>
    </message>
    <message>
        <source>Texture Screen Density</source>
        <translation>Экранная плотность текстур</translation>
    </message>
    <message>
        <source>Texture Screen Density (Mip Levels)</source>
        <translation>Экранная плотность текстур (mip-уровни)</translation>
    </message>
    <message numerus="yes">
        <source>%n node(s)</source>
        <translation>
            <numerusform>%n нода</numerusform>
            <numerusform>%n ноды</numerusform>
            <numerusform>%n нод</numerusform>
        </translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Render Debug Mode</source>
        <translation>Режим отладки рендеринга</translation>
    </message>
    <message>
        <source>Frame World</source>
        <translation>Вписать мир в кадр</translation>
    </message>
    <message>
        <source>Skinned Mesh Helpers</source>
        <translation>Хелперы скинированных мешей</translation>
    </message>
</context>
<context>
    <name>WindowsDefenderDisabler</name>
    <message>
        <source>This may be caused by Windows Defender (Microsoft Defender), do you want to disable Defender checks for the following paths?&lt;ul&gt;</source>
        <translation>Причиной может быть Windows Defender (Microsoft Defender). Отключить проверки Defender для следующих путей?&lt;ul&gt;</translation>
    </message>
    <message>
        <source>Editor startup takes too much time.</source>
        <translation>Запуск редактора занимает слишком много времени.</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Больше не спрашивать</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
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
        <source>a link there has this name</source>
        <translation>там уже есть ссылка с этим именем</translation>
    </message>
    <message>
        <source>a folder there has this name</source>
        <translation>там уже есть папка с этим именем</translation>
    </message>
    <message>
        <source>another file there has this name</source>
        <translation>там уже есть другой файл с этим именем</translation>
    </message>
    <message>
        <source>the file or its folder is read-only</source>
        <translation>файл или его папка доступны только для чтения</translation>
    </message>
    <message>
        <source>the name is longer than the file system takes</source>
        <translation>имя длиннее, чем допускает файловая система</translation>
    </message>
    <message>
        <source>the file system refused it (see the log)</source>
        <translation>файловая система отказала (подробности в журнале)</translation>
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
    <name>as::AssetPickerDialog</name>
    <message>
        <source>Search by path</source>
        <translation>Поиск по пути</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>as::Browser</name>
    <message>
        <source>Asset Browser</source>
        <translation>Браузер ассетов</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Show Who Uses</source>
        <translation>Показать, кто использует</translation>
    </message>
    <message>
        <source>Show What Nodes Use</source>
        <translation>Показать использующие ноды</translation>
    </message>
    <message>
        <source>Show What Assets Are Used</source>
        <translation>Показать используемые ассеты</translation>
    </message>
    <message>
        <source>Replace Assets and Runtimes</source>
        <translation>Заменить ассеты и рантаймы</translation>
    </message>
    <message>
        <source>Export as Package</source>
        <translation>Экспортировать как пакет</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Пакетное переименование</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
</context>
<context>
    <name>as::ProgressFormatter</name>
    <message>
        <source>Indexing</source>
        <translation>Индексация</translation>
    </message>
    <message>
        <source>Validating</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Reimporting</source>
        <translation>Переимпорт</translation>
    </message>
    <message>
        <source>Applying parameters to</source>
        <translation>Применение параметров к</translation>
    </message>
    <message>
        <source>Restoring</source>
        <translation>Восстановление</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Копирование</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>Removing</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Конвертация</translation>
    </message>
    <message>
        <source>Migrating</source>
        <translation>Перенос</translation>
    </message>
</context>
<context>
    <name>as_deps::DependencyWindow</name>
    <message>
        <source>Lost</source>
        <translation>Потерян</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>No asset or file has this GUID.</source>
        <translation>Ни у одного ассета или файла нет такого GUID.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Changed since the search.</source>
        <translation>Изменён после поиска.</translation>
    </message>
    <message>
        <source>World Node</source>
        <translation>Узел мира</translation>
    </message>
    <message>
        <source>Node ID %1</source>
        <translation>ID узла %1</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Показать ассеты, использующие этот</translation>
    </message>
    <message>
        <source>Show Nodes Using This One</source>
        <translation>Показать узлы, использующие этот</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Показать используемые ассеты</translation>
    </message>
</context>
<context>
    <name>as_deps::NodesUsingThisOneWindow</name>
    <message>
        <source>World Nodes Using This One</source>
        <translation>Узлы мира, использующие этот</translation>
    </message>
    <message>
        <source>The nodes of the open world that reference each asset.</source>
        <translation>Узлы открытого мира, ссылающиеся на каждый ассет.</translation>
    </message>
    <message>
        <source>No world is open: open a world to see which of its nodes use the assets.</source>
        <translation>Мир не открыт: откройте мир, чтобы увидеть, какие его узлы используют ассеты.</translation>
    </message>
    <message>
        <source>No node of the world uses it.</source>
        <translation>Ни один узел мира его не использует.</translation>
    </message>
</context>
<context>
    <name>as_deps::UsedWindow</name>
    <message>
        <source>Assets Used</source>
        <translation>Используемые ассеты</translation>
    </message>
    <message>
        <source>The assets and files that each asset references; lost references are marked.</source>
        <translation>Ассеты и файлы, на которые ссылается каждый ассет; потерянные ссылки отмечены.</translation>
    </message>
    <message>
        <source>It uses nothing.</source>
        <translation>Он ничего не использует.</translation>
    </message>
</context>
<context>
    <name>as_deps::UsingThisOneWindow</name>
    <message>
        <source>Assets Using This One</source>
        <translation>Ассеты, использующие этот</translation>
    </message>
    <message>
        <source>The assets and files of the project that reference each asset.</source>
        <translation>Ассеты и файлы проекта, ссылающиеся на каждый ассет.</translation>
    </message>
    <message>
        <source>Nothing uses it.</source>
        <translation>Никто его не использует.</translation>
    </message>
</context>
<context>
    <name>build::AssetListWindow</name>
    <message>
        <source>Check List</source>
        <translation>Список проверки</translation>
    </message>
</context>
<context>
    <name>build::AssetWildcardsModel</name>
    <message>
        <source>Force-Include List</source>
        <translation>Список принудительного включения</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Рантайм</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Исходник</translation>
    </message>
</context>
<context>
    <name>build::AssetWildcardsWidget</name>
    <message>
        <source>Add Line</source>
        <translation>Добавить строку</translation>
    </message>
    <message>
        <source>&lt;p&gt;Add a new line to the table below.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Добавить новую строку в таблицу ниже.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
    <message>
        <source>&lt;p&gt;Reset the list back to its initial state&lt;/p&gt;</source>
        <translation>&lt;p&gt;Вернуть список в исходное состояние&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check the list for possible mistakes and inconsistencies (the results are displayed in the &lt;b&gt;Check List&lt;/b&gt; window).&lt;/p&gt;&lt;p&gt;For each type of assets in the list you can specify whether to include a &lt;em&gt;runtime&lt;/em&gt; or a &lt;em&gt;source&lt;/em&gt; file. But be careful, as checking only Runtime for &lt;b&gt;.png&lt;/b&gt; textures will result in ignoring the ones with the &lt;b&gt;Unchanged&lt;/b&gt; option enabled (i.e. having no runtime), they simply won&apos;t be included.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Проверить список на возможные ошибки и противоречия (результаты выводятся в окне &lt;b&gt;Список проверки&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;Для каждого типа ассетов в списке можно указать, включать ли файл &lt;em&gt;рантайма&lt;/em&gt; или &lt;em&gt;исходный&lt;/em&gt; файл. Но будьте внимательны: если для текстур &lt;b&gt;.png&lt;/b&gt; отмечен только Рантайм, текстуры с включённым параметром &lt;b&gt;Без изменений&lt;/b&gt; (то есть без рантайма) будут пропущены и просто не попадут в сборку.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Remove Line</source>
        <translation>Удалить строку</translation>
    </message>
    <message>
        <source>Remove Lines</source>
        <translation>Удалить строки</translation>
    </message>
</context>
<context>
    <name>build::AssetsListModel</name>
    <message>
        <source>          [Source and Runtime]</source>
        <translation>          [Исходник и рантайм]</translation>
    </message>
    <message>
        <source>          [Source]</source>
        <translation>          [Исходник]</translation>
    </message>
    <message>
        <source>          [Source and it has a Runtime]</source>
        <translation>          [Исходник, но есть рантайм]</translation>
    </message>
    <message>
        <source>          [Runtime]</source>
        <translation>          [Рантайм]</translation>
    </message>
    <message>
        <source>          [No Runtime]</source>
        <translation>          [Нет рантайма]</translation>
    </message>
</context>
<context>
    <name>build::CopyRulesModel</name>
    <message>
        <source>From (Absolute Path)</source>
        <translation>Откуда (абсолютный путь)</translation>
    </message>
    <message>
        <source>To (Relative Path)</source>
        <translation>Куда (относительный путь)</translation>
    </message>
</context>
<context>
    <name>build::CopyRulesWidget</name>
    <message>
        <source>Add Line</source>
        <translation>Добавить строку</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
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
    <name>build::PackExcludesWidget</name>
    <message>
        <source>Exclude Extensions</source>
        <translation>Исключить расширения</translation>
    </message>
    <message>
        <source>Exclude Dirs</source>
        <translation>Исключить папки</translation>
    </message>
    <message>
        <source>Exclude Files</source>
        <translation>Исключить файлы</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>Добавить строку</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>build::PathDelegate</name>
    <message>
        <source>Select file</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Select directory</source>
        <translation>Выбрать папку</translation>
    </message>
</context>
<context>
    <name>build::Presenter</name>
    <message>
        <source>Assembling files of your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Идёт сборка файлов вашего проекта. Пожалуйста, подождите.
Этот процесс может занять некоторое время в зависимости от размера проекта.</translation>
    </message>
    <message>
        <source>Build Error</source>
        <translation>Ошибка сборки</translation>
    </message>
    <message>
        <source>Some error has happened during project assembling.
Please look at the Console window for more information.</source>
        <translation>При сборке проекта произошла ошибка.
Подробности смотрите в окне консоли.</translation>
    </message>
    <message>
        <source>Create Build</source>
        <translation>Создать сборку</translation>
    </message>
</context>
<context>
    <name>build::Window</name>
    <message>
        <source>Create Build</source>
        <translation>Создать сборку</translation>
    </message>
    <message>
        <source>Common Settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Launcher Default Settings</source>
        <translation>Настройки лаунчера по умолчанию</translation>
    </message>
    <message>
        <source>Delete Unused Assets</source>
        <translation>Удалять неиспользуемые ассеты</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables to specify assets to be included in your final build. For each type of assets in the list you can specify whether to include a &lt;em&gt;runtime&lt;/em&gt; or a &lt;em&gt;source&lt;/em&gt; file. &lt;/p&gt;&lt;p&gt;The Build tool scans all assets of the types specified as wildcards (including location) in the &lt;b&gt;Force-Include&lt;/b&gt; list (&lt;em&gt;*.world, *.cs, *.fbx, *.prop&lt;/em&gt;, etc.), automatically resolving all dependencies.&lt;/p&gt;&lt;p&gt;Thus, all assets in your project that are used by the assets of the specified types are collected and included in the final build.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Позволяет указать ассеты, которые попадут в итоговую сборку. Для каждого типа ассетов в списке можно указать, включать ли файл &lt;em&gt;рантайма&lt;/em&gt; или &lt;em&gt;исходный&lt;/em&gt; файл. &lt;/p&gt;&lt;p&gt;Инструмент сборки просматривает все ассеты типов, заданных шаблонами (с учётом расположения) в списке &lt;b&gt;принудительного включения&lt;/b&gt; (&lt;em&gt;*.world, *.cs, *.fbx, *.prop&lt;/em&gt; и т. д.), автоматически разрешая все зависимости.&lt;/p&gt;&lt;p&gt;Так все ассеты проекта, которые используются ассетами указанных типов, собираются и включаются в итоговую сборку.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables adding user files to the build folder by filling in the table with two columns:&lt;ul&gt;&lt;li&gt;&lt;b&gt;From (Absolute Path)&lt;/b&gt; — an absolute path to a source file or folder. Folders can be specified using wildcards.&lt;/li&gt;&lt;li&gt;&lt;b&gt;To (Relative Path)&lt;/b&gt; — path to the destination folder relative to the &lt;b&gt;Build Folder&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Позволяет добавить в папку сборки пользовательские файлы, заполнив таблицу из двух столбцов:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Откуда (абсолютный путь)&lt;/b&gt; — абсолютный путь к исходному файлу или папке. Папки можно задавать шаблонами.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Куда (относительный путь)&lt;/b&gt; — путь к папке назначения относительно &lt;b&gt;папки сборки&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copy User Files</source>
        <translation>Копировать пользовательские файлы</translation>
    </message>
    <message>
        <source>Pack data files</source>
        <translation>Упаковать файлы данных</translation>
    </message>
    <message>
        <source>&lt;p&gt;Create the final build for your project.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Создать итоговую сборку проекта.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>Development</source>
        <translation>Development</translation>
    </message>
    <message>
        <source>Build Type</source>
        <translation>Тип сборки</translation>
    </message>
    <message>
        <source>&lt;p&gt;Type of the build that defines which binaries are copied:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Release&lt;/b&gt; — optimized binaries without any additional debug info.&lt;/li&gt;&lt;li&gt;For the &lt;b&gt;Development&lt;/b&gt; build, two types of binaries are copied:&lt;ul&gt;&lt;li&gt;&lt;em&gt;development&lt;/em&gt; — optimized,  with Microprofile enabled&lt;/li&gt;&lt;li&gt;&lt;em&gt;debug&lt;/em&gt; — unoptimized, with debug information available&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Тип сборки, определяющий, какие бинарные файлы копируются:&lt;ul&gt;&lt;li&gt;&lt;b&gt;Release&lt;/b&gt; — оптимизированные бинарные файлы без дополнительной отладочной информации.&lt;/li&gt;&lt;li&gt;Для сборки &lt;b&gt;Development&lt;/b&gt; копируются два вида бинарных файлов:&lt;ul&gt;&lt;li&gt;&lt;em&gt;development&lt;/em&gt; — оптимизированные, с включённым Microprofile&lt;/li&gt;&lt;li&gt;&lt;em&gt;debug&lt;/em&gt; — неоптимизированные, с отладочной информацией&lt;/li&gt;&lt;/ul&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Имя проекта</translation>
    </message>
    <message>
        <source>Name of the output executable (or .bat/.sh file)</source>
        <translation>Имя выходного исполняемого файла (или файла .bat/.sh)</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to the output folder where the build is going to be stored.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;ul&gt;&lt;li&gt;&lt;em&gt;Build folder shouldn&apos;t be inside your project&apos;s folder, as it may significantly increase its size.&lt;/em&gt;&lt;/li&gt;&lt;li&gt;&lt;em&gt;Build folder should be empty; otherwise, its contents will be deleted.&lt;/em&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Путь к выходной папке, в которой будет сохранена сборка.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Примечание&lt;/b&gt;: &lt;ul&gt;&lt;li&gt;&lt;em&gt;Папка сборки не должна находиться внутри папки проекта, иначе размер проекта может значительно вырасти.&lt;/em&gt;&lt;/li&gt;&lt;li&gt;&lt;em&gt;Папка сборки должна быть пустой; в противном случае её содержимое будет удалено.&lt;/em&gt;&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Выбрать папку</translation>
    </message>
    <message>
        <source>Build Folder</source>
        <translation>Папка сборки</translation>
    </message>
    <message>
        <source>Default World</source>
        <translation>Мир по умолчанию</translation>
    </message>
    <message>
        <source>&lt;p&gt;World to be loaded when the application is started.&lt;/p&gt;&lt;p&gt;If no world is selected, a black screen would be displayed when running the application.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Мир, загружаемый при запуске приложения.&lt;/p&gt;&lt;p&gt;Если мир не выбран, при запуске приложения будет показан чёрный экран.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Точность</translation>
    </message>
    <message>
        <source>Precision to be used</source>
        <translation>Используемая точность</translation>
    </message>
    <message>
        <source>&lt;p&gt;Set a custom icon for the application.&lt;/p&gt;&lt;p&gt;A square &lt;b&gt;.png&lt;/b&gt; image is expected.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Задать собственный значок приложения.&lt;/p&gt;&lt;p&gt;Ожидается квадратное изображение &lt;b&gt;.png&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Application Icon</source>
        <translation>Значок приложения</translation>
    </message>
    <message>
        <source>Precompile Shaders</source>
        <translation>Предкомпилировать шейдеры</translation>
    </message>
    <message>
        <source>&lt;p&gt;Generate shaders for the current Video API.&lt;/p&gt;&lt;p&gt;Shader cache increases performance and reduces spikes and freezes in the application, which makes it very important for the release build.&lt;/p&gt;&lt;p&gt;If shaders have already been precompiled, enabling this option won&apos;t affect the build time.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Сгенерировать шейдеры для текущего видео-API.&lt;/p&gt;&lt;p&gt;Кэш шейдеров повышает производительность и уменьшает рывки и зависания приложения, поэтому он очень важен для релизной сборки.&lt;/p&gt;&lt;p&gt;Если шейдеры уже предкомпилированы, включение этого параметра не повлияет на время сборки.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Gui Based</source>
        <translation>С интерфейсом</translation>
    </message>
    <message>
        <source>.bat</source>
        <translation>.bat</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>&lt;p&gt;Launcher type:&lt;ul&gt;&lt;li&gt;&lt;b&gt;GUI-based&lt;/b&gt; — executable file with the &amp;lt;project_name&amp;gt; is created. Running this file opens the GUI with the default launcher settings.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Script&lt;/b&gt; — &amp;lt;project_name&amp;gt;.bat file (or .sh for Linux) containing the default launcher settings is created.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Тип лаунчера:&lt;ul&gt;&lt;li&gt;&lt;b&gt;С интерфейсом&lt;/b&gt; — создаётся исполняемый файл &amp;lt;project_name&amp;gt;. При его запуске открывается интерфейс с настройками лаунчера по умолчанию.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Скрипт&lt;/b&gt; — создаётся файл &amp;lt;project_name&amp;gt;.bat (или .sh для Linux) с настройками лаунчера по умолчанию.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The image to be displayed in the launcher.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;em&gt;available for GUI-based launcher only&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Изображение, показываемое в лаунчере.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Примечание&lt;/b&gt;: &lt;em&gt;доступно только для лаунчера с интерфейсом&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Banner Image</source>
        <translation>Изображение баннера</translation>
    </message>
    <message>
        <source>Use OpenVR</source>
        <translation>Использовать OpenVR</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires OpenVR support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Отметьте, если проект предназначен для VR и требует поддержки OpenVR.&lt;/p&gt;&lt;p&gt;Этот параметр включает выбор VR-режима в лаунчере приложения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Use Varjo</source>
        <translation>Использовать Varjo</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires Varjo HMD support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Отметьте, если проект предназначен для VR и требует поддержки шлемов Varjo.&lt;/p&gt;&lt;p&gt;Этот параметр включает выбор VR-режима в лаунчере приложения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Use OpenXR</source>
        <translation>Использовать OpenXR</translation>
    </message>
    <message>
        <source>&lt;p&gt;Check this box if your project is intended for VR and requires OpenXR support.&lt;/p&gt;&lt;p&gt;This option enables VR-mode selection in the application launcher.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Отметьте, если проект предназначен для VR и требует поддержки OpenXR.&lt;/p&gt;&lt;p&gt;Этот параметр включает выбор VR-режима в лаунчере приложения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>&lt;p&gt;Application screen resolution.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Разрешение экрана приложения.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Borderless Window</source>
        <translation>Окно без рамки</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>&lt;p&gt;Fullscreen mode selector for the application:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Disabled&lt;/b&gt; - application shall run in windowed mode&lt;/li&gt;&lt;li&gt;&lt;b&gt;Enabled&lt;/b&gt; - application shall run in fullscreen mode&lt;/li&gt;&lt;li&gt;&lt;b&gt;Borderless Window&lt;/b&gt; - application shall run in fullwindow mode, when an application window is rendered without decorations&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Выбор полноэкранного режима приложения:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Выключено&lt;/b&gt; - приложение работает в оконном режиме&lt;/li&gt;&lt;li&gt;&lt;b&gt;Включено&lt;/b&gt; - приложение работает в полноэкранном режиме&lt;/li&gt;&lt;li&gt;&lt;b&gt;Окно без рамки&lt;/b&gt; - приложение работает в окне на весь экран, отрисованном без оформления&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Бинарный файл</translation>
    </message>
    <message>
        <source>&lt;p&gt;Type of the binary to be selected by default in the launcher, if the selected build type is &lt;b&gt;Development&lt;/b&gt; build:&lt;li&gt;&lt;b&gt;Development&lt;/b&gt; — optimized binary with Microprofile enabled for performance check&lt;/li&gt;&lt;li&gt;&lt;b&gt;Debug&lt;/b&gt; — unoptimized binary with debug information&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Тип бинарного файла, выбираемого в лаунчере по умолчанию, если выбран тип сборки &lt;b&gt;Development&lt;/b&gt;:&lt;li&gt;&lt;b&gt;Development&lt;/b&gt; — оптимизированный файл с включённым Microprofile для проверки производительности&lt;/li&gt;&lt;li&gt;&lt;b&gt;Debug&lt;/b&gt; — неоптимизированный файл с отладочной информацией&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>Asserts</source>
        <translation>Проверки</translation>
    </message>
    <message>
        <source>Video Debug</source>
        <translation>Отладка видео</translation>
    </message>
    <message>
        <source>&lt;p&gt;Toggling the debug context of the Graphics API.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice&lt;/b&gt;: &lt;em&gt;available for the Development build type only&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включение отладочного контекста графического API.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Примечание&lt;/b&gt;: &lt;em&gt;доступно только для типа сборки Development&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Release App</source>
        <translation>Приложение Release</translation>
    </message>
    <message>
        <source>Development App</source>
        <translation>Приложение Development</translation>
    </message>
    <message>
        <source>Debug App</source>
        <translation>Приложение Debug</translation>
    </message>
    <message>
        <source>&lt;p&gt;Additional start-up command-line options.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Дополнительные параметры командной строки при запуске.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>Аргументы</translation>
    </message>
    <message>
        <source>&lt;p&gt;Path to the binary to be run.&lt;/p&gt;&lt;p&gt;Defined automatically if the binary is in the &lt;b&gt;bin/&lt;/b&gt; folder. If it was moved elsewhere, the path to the file must be set manually.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Путь к запускаемому бинарному файлу.&lt;/p&gt;&lt;p&gt;Определяется автоматически, если файл находится в папке &lt;b&gt;bin/&lt;/b&gt;. Если он перемещён в другое место, путь к файлу нужно задать вручную.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Build Folder cannot be set to the current data directory, or any of its subdirectories.
Please choose another location.</source>
        <translation>Папку сборки нельзя размещать в текущей папке данных или в любой из её подпапок.
Выберите другое место.</translation>
    </message>
    <message>
        <source>Select destination path</source>
        <translation>Выбрать путь назначения</translation>
    </message>
    <message>
        <source>Select an executable file</source>
        <translation>Выбрать исполняемый файл</translation>
    </message>
    <message>
        <source>(.png only)</source>
        <translation>(только .png)</translation>
    </message>
</context>
<context>
    <name>cleaner::CleanerIgnoreListDialog</name>
    <message>
        <source>Ignore List</source>
        <translation>Список исключений</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>The ignore list has %1 lines, more than the %2 this window edits. Edit %3 in a text editor, or restore the defaults.</source>
        <translation>В списке игнорирования %1 строк — больше, чем %2, которые редактирует это окно. Измените %3 в текстовом редакторе или восстановите значения по умолчанию.</translation>
    </message>
</context>
<context>
    <name>cleaner::CleanerWindow</name>
    <message>
        <source>Similar Assets</source>
        <translation>Похожие ассеты</translation>
    </message>
    <message>
        <source>Cleaner</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <source>Unused Assets</source>
        <translation>Неиспользуемые ассеты</translation>
    </message>
    <message>
        <source>Lost Assets</source>
        <translation>Потерянные ассеты</translation>
    </message>
    <message>
        <source>Lost Runtimes</source>
        <translation>Потерянные рантаймы</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Check the project for lost and unused assets</source>
        <translation>Проверить проект на потерянные и неиспользуемые ассеты</translation>
    </message>
    <message>
        <source>Select a target directory to be checked</source>
        <translation>Выбрать проверяемый целевой каталог</translation>
    </message>
    <message>
        <source>Reset target directory selection</source>
        <translation>Сбросить выбор целевого каталога</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Delete only those unused assets that are currently selected in the list below</source>
        <translation>Удалить только те неиспользуемые ассеты, которые выбраны в списке ниже</translation>
    </message>
    <message>
        <source>Delete Listed</source>
        <translation>Удалить все в списке</translation>
    </message>
    <message>
        <source>Delete all unused assets contained in the list below</source>
        <translation>Удалить все неиспользуемые ассеты из списка ниже</translation>
    </message>
    <message>
        <source>Show Ignore List...</source>
        <translation>Показать список исключений...</translation>
    </message>
    <message>
        <source>&lt;p&gt;List of wildcards defining assets to be ignored by Cleaner.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice:&lt;/b&gt; &lt;em&gt;if names of certain assets to be used are generated in your code (e.g. string concatenation or otherwise), it is recommended to put such assets to a separate folder and add to ignore list. Otherwise they can be removed by Cleaner as unused ones since their names are not explicitly referred to.&lt;/em&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Список шаблонов, задающих ассеты, которые Очистка пропускает.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Внимание:&lt;/b&gt; &lt;em&gt;если имена нужных ассетов формируются в вашем коде (например, сцеплением строк), рекомендуется поместить такие ассеты в отдельную папку и добавить её в список исключений. Иначе Очистка может удалить их как неиспользуемые, поскольку их имена нигде не указаны явно.&lt;/em&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Delete only those lost runtimes that are currently selected in the list below</source>
        <translation>Удалить только те потерянные рантаймы, которые выбраны в списке ниже</translation>
    </message>
    <message>
        <source>Delete all lost runtimes contained in the list below</source>
        <translation>Удалить все потерянные рантаймы из списка ниже</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Выбрать каталог</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Анализ ассетов проекта. Пожалуйста, подождите.
В зависимости от размера проекта это может занять некоторое время.</translation>
    </message>
</context>
<context>
    <name>cleaner::LostAssetsTableModel</name>
    <message>
        <source>Lost Asset</source>
        <translation>Потерянный ассет</translation>
    </message>
    <message>
        <source>Asset File</source>
        <translation>Файл ассета</translation>
    </message>
    <message>
        <source>Node Name</source>
        <translation>Имя узла</translation>
    </message>
</context>
<context>
    <name>cleaner::LostRuntimesTableModel</name>
    <message>
        <source>Runtime Path</source>
        <translation>Путь рантайма</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>Ассет</translation>
    </message>
    <message>
        <source>Node name</source>
        <translation>Имя узла</translation>
    </message>
</context>
<context>
    <name>cleaner::SimilarFilter</name>
    <message>
        <source>Enable All</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Текстуры</translation>
    </message>
</context>
<context>
    <name>cleaner::SimilarTab</name>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Similarity Threshold(%)</source>
        <translation>Порог сходства (%)</translation>
    </message>
    <message>
        <source>Preview Resolution</source>
        <translation>Разрешение превью</translation>
    </message>
    <message>
        <source>Resolution Of Compared Images</source>
        <translation>Разрешение сравниваемых изображений</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Сходство</translation>
    </message>
    <message>
        <source>Select a target directory to be checked</source>
        <translation>Выбрать проверяемый целевой каталог</translation>
    </message>
    <message>
        <source>Reset target directory selection</source>
        <translation>Сбросить выбор целевого каталога</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Выбор каталога</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Показать ассеты, использующие этот</translation>
    </message>
    <message>
        <source>Show World Nodes Using This One</source>
        <translation>Показать узлы мира, использующие этот</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Показать используемые ассеты</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>Заменить ссылки на ассет</translation>
    </message>
</context>
<context>
    <name>cleaner::UnusedAssetsTableModel</name>
    <message>
        <source>File Name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Asset Type</source>
        <translation>Тип ассета</translation>
    </message>
</context>
<context>
    <name>core::ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>cs::Manager</name>
    <message>
        <source>The last C# compilation failed.</source>
        <translation>Последняя компиляция C# завершилась с ошибкой.</translation>
    </message>
</context>
<context>
    <name>depr::InspectorPrivate</name>
    <message>
        <source>Parameters %1</source>
        <translation>Параметры %1</translation>
    </message>
</context>
<context>
    <name>fs::EntryName</name>
    <message>
        <source>the name is empty</source>
        <translation>имя пустое</translation>
    </message>
    <message>
        <source>the name is &quot;.&quot; or &quot;..&quot;, which name folders</source>
        <translation>имя — &quot;.&quot; или &quot;..&quot;, которые обозначают папки</translation>
    </message>
    <message>
        <source>the name holds &quot;/&quot;, &quot;\&quot; or a null character, which would make it a path</source>
        <translation>имя содержит &quot;/&quot;, &quot;\&quot; или нулевой символ, из-за чего оно стало бы путём</translation>
    </message>
    <message>
        <source>Cannot rename %1 to &quot;%2&quot;: %3.</source>
        <translation>Не удаётся переименовать %1 в &quot;%2&quot;: %3.</translation>
    </message>
</context>
<context>
    <name>mat::Presenter</name>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
</context>
<context>
    <name>pkg::ExportPackageWindow</name>
    <message>
        <source>Export Package</source>
        <translation>Экспорт пакета</translation>
    </message>
    <message>
        <source>Add Files From Asset Browser</source>
        <translation>Добавить файлы из браузера ассетов</translation>
    </message>
    <message>
        <source>Add External Files</source>
        <translation>Добавить внешние файлы</translation>
    </message>
    <message>
        <source>&lt;p&gt;Include all dependent assets to the package (a texture used by a material, materials assigned to an object, etc.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice: &lt;/b&gt; &lt;em&gt;such assets are marked green in the list&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включить в пакет все зависимые ассеты (текстуру, используемую материалом, материалы, назначенные объекту, и т. д.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Примечание: &lt;/b&gt; &lt;em&gt;такие ассеты отмечены в списке зелёным&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Include &lt;span style=&quot;color: %1;&quot;&gt;Dependencies&lt;/span&gt;</source>
        <translation>Включить &lt;span style=&quot;color: %1;&quot;&gt;зависимости&lt;/span&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Collapse folders.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Свернуть папки.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Expand folders.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Развернуть папки.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Load Preset</source>
        <translation>Загрузить пресет</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Сохранить пресет</translation>
    </message>
    <message>
        <source>Total size of all assets to be exported to the package.</source>
        <translation>Общий размер всех ассетов, экспортируемых в пакет.</translation>
    </message>
    <message>
        <source>Export selected assets to the package.</source>
        <translation>Экспортировать выбранные ассеты в пакет.</translation>
    </message>
    <message>
        <source>Package files (%1)</source>
        <translation>Файлы пакетов (%1)</translation>
    </message>
    <message>
        <source>Save Package as</source>
        <translation>Сохранить пакет как</translation>
    </message>
    <message>
        <source>Selected assets size: %1</source>
        <translation>Размер выбранных ассетов: %1</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Отключить все</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Load Package Preset</source>
        <translation>Загрузить пресет пакета</translation>
    </message>
    <message>
        <source>Save Package Preset as</source>
        <translation>Сохранить пресет пакета как</translation>
    </message>
    <message>
        <source>Package Preset files (*.%1)</source>
        <translation>Файлы пресетов пакетов (*.%1)</translation>
    </message>
</context>
<context>
    <name>pkg::ImportPackageWindow</name>
    <message>
        <source>Import Package (%1)</source>
        <translation>Импорт пакета (%1)</translation>
    </message>
    <message>
        <source>The path is not inside the project.</source>
        <translation>Путь находится вне проекта.</translation>
    </message>
    <message>
        <source>will be renamed as &apos;%1&apos; to resolve name collision.</source>
        <translation>будет переименован в «%1» для устранения конфликта имён.</translation>
    </message>
    <message>
        <source>The same asset is found in the project.</source>
        <translation>Такой же ассет уже есть в проекте.</translation>
    </message>
    <message>
        <source>Asset with the same Source Runtime GUID is found in the project.</source>
        <translation>В проекте найден ассет с тем же Source Runtime GUID.</translation>
    </message>
    <message>
        <source>Asset with the same Runtime GUID is found in the project.</source>
        <translation>В проекте найден ассет с тем же Runtime GUID.</translation>
    </message>
    <message>
        <source>The specified target mount point is read-only.</source>
        <translation>Указанная целевая точка монтирования доступна только для чтения.</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Файл уже существует</translation>
    </message>
    <message>
        <source>An editor plug-in runs code when the editor starts. It is imported only when you check it yourself.</source>
        <translation>Плагин редактора выполняет код при запуске редактора. Он импортируется, только если вы сами отметите его.</translation>
    </message>
    <message>
        <source>editor plug-in: runs code when the editor starts</source>
        <translation>плагин редактора: выполняет код при запуске редактора</translation>
    </message>
    <message>
        <source>&lt;p&gt;Import all dependent assets for the ones that are selected (a texture used by a material, materials assigned to an object, etc.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Notice: &lt;/b&gt; &lt;em&gt;such assets are marked green in the list&lt;/em&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Импортировать все ассеты, от которых зависят выбранные (текстура, используемая материалом, материалы, назначенные объекту, и т. д.).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Примечание: &lt;/b&gt; &lt;em&gt;такие ассеты отмечены в списке зелёным&lt;/em&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Force Import &lt;span style=&quot;color: %1;&quot;&gt;Dependencies&lt;/span&gt;</source>
        <translation>Принудительно импортировать &lt;span style=&quot;color: %1;&quot;&gt;зависимости&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Total size of all assets to be imported from the package.</source>
        <translation>Общий размер всех ассетов, импортируемых из пакета.</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>Импортировать пакет</translation>
    </message>
    <message>
        <source>Import selected assets from the package.</source>
        <translation>Импортировать выбранные ассеты из пакета.</translation>
    </message>
    <message>
        <source>Selected assets size: %1</source>
        <translation>Размер выбранных ассетов: %1</translation>
    </message>
    <message>
        <source>The project&apos;s disk is not ready for operation.</source>
        <translation>Диск проекта не готов к работе.</translation>
    </message>
    <message>
        <source>Not enough disk space. Available space: %1.</source>
        <translation>Недостаточно места на диске. Доступно: %1.</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Отключить все</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>The path is too long.</source>
        <translation>Путь слишком длинный.</translation>
    </message>
    <message>
        <source>%1 is a link that leads out of the data folder.</source>
        <translation>%1 — ссылка, ведущая за пределы папки данных.</translation>
    </message>
</context>
<context>
    <name>pkg::PackagePresenter</name>
    <message>
        <source>Select Packages To Import</source>
        <translation>Выберите пакеты для импорта</translation>
    </message>
    <message>
        <source>Assets (*.zpackage)</source>
        <translation>Ассеты (*.zpackage)</translation>
    </message>
    <message>
        <source>Import Package (%1)</source>
        <translation>Импорт пакета (%1)</translation>
    </message>
    <message>
        <source>&lt;p&gt;Cannot open %1 file as package.&lt;/p&gt;&lt;p&gt;Possible causes:&lt;br&gt;-The package version is not supported by the current SDK version.&lt;br&gt;-The package is corrupted.&lt;br&gt;-The file is not a package.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Не удаётся открыть файл %1 как пакет.&lt;/p&gt;&lt;p&gt;Возможные причины:&lt;br&gt;-Версия пакета не поддерживается текущей версией SDK.&lt;br&gt;-Пакет повреждён.&lt;br&gt;-Файл не является пакетом.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Export Package</source>
        <translation>Экспортировать пакет</translation>
    </message>
    <message>
        <source>Package preset: preset path and package path is equal.</source>
        <translation>Package preset: путь пресета совпадает с путём пакета.</translation>
    </message>
    <message>
        <source>Package preset: %1</source>
        <translation>Package preset: %1</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find file &quot;%1&quot;</source>
        <translation>Package preset: не найден файл &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Package preset: there are no used assets or files in the &quot;%1&quot; preset.</source>
        <translation>Package preset: в пресете &quot;%1&quot; нет используемых ассетов или файлов.</translation>
    </message>
    <message>
        <source>Package preset: dependencies walker failed.</source>
        <translation>Package preset: поиск зависимостей не удался.</translation>
    </message>
    <message>
        <source>Dependencies finding</source>
        <translation>Поиск зависимостей</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find asset dependency &quot;%1&quot; for path &quot;%2&quot;</source>
        <translation>Package preset: не найдена зависимость-ассет &quot;%1&quot; для пути &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Package preset: can&apos;t find asset &quot;%1&quot; for path &quot;%2&quot;</source>
        <translation>Package preset: не найден ассет &quot;%1&quot; для пути &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Package creating</source>
        <translation>Создание пакета</translation>
    </message>
    <message>
        <source>Analyzing assets in your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Анализ ассетов проекта. Пожалуйста, подождите.
Это может занять некоторое время в зависимости от размера проекта.</translation>
    </message>
    <message>
        <source>Export As Package</source>
        <translation>Экспорт в пакет</translation>
    </message>
    <message>
        <source>Select Assets</source>
        <translation>Выбор ассетов</translation>
    </message>
    <message>
        <source>Select Files</source>
        <translation>Выбор файлов</translation>
    </message>
    <message>
        <source>Exporting assets from your project. Please wait.
This process may take some time depending on the project&apos;s size.</source>
        <translation>Экспорт ассетов проекта. Пожалуйста, подождите.
Это может занять некоторое время в зависимости от размера проекта.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; cannot be exported because the disk &quot;%2&quot; is not ready for operation.</source>
        <translation>Пакет &quot;%1&quot; не может быть экспортирован: диск &quot;%2&quot; не готов к работе.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be exported, there is not enough disk space.</source>
        <translation>Не удалось экспортировать пакет &quot;%1&quot;: недостаточно места на диске.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; cannot be exported: the project&apos;s analysis did not finish, so %2 of the checked assets are unknown to it. Let the analysis finish and try again.</source>
        <translation>Пакет &quot;%1&quot; не может быть экспортирован: анализ проекта не завершён, и %2 из отмеченных ассетов ему неизвестны. Дождитесь окончания анализа и повторите попытку.</translation>
    </message>
    <message>
        <source>The packages cannot be copied because the disk &quot;%1&quot; is not ready for operation.</source>
        <translation>Пакеты не могут быть скопированы: диск &quot;%1&quot; не готов к работе.</translation>
    </message>
    <message>
        <source>Not enough disk space. Available space: %1.</source>
        <translation>Недостаточно места на диске. Доступно: %1.</translation>
    </message>
    <message>
        <source>&lt;p&gt;All the selected assets from the package were successfully imported.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Все выбранные ассеты из пакета успешно импортированы.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Assets from the package were imported. Some of the assets were skipped due to errors (see the Console for details).</source>
        <translation>Ассеты из пакета импортированы. Некоторые ассеты пропущены из-за ошибок (подробности в консоли).</translation>
    </message>
    <message>
        <source>&lt;p&gt;No assets were imported from the package due to errors (see the Console for details).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Из-за ошибок ни один ассет из пакета не был импортирован (подробности в консоли).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Your package seems to contain a plugin for KorvaneEditor, to ensure its proper operation the Editor should be restarted.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Похоже, пакет содержит плагин для KorvaneEditor. Для его правильной работы редактор следует перезапустить.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Plugins that the Editor loads at its next start:&lt;br&gt;%1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Плагины, которые редактор загрузит при следующем запуске:&lt;br&gt;%1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Importing Package</source>
        <translation>Импорт пакета</translation>
    </message>
    <message>
        <source>Copying assets to your project. Please wait.
This process may take some time depending on the package size.</source>
        <translation>Копирование ассетов в проект. Пожалуйста, подождите.
Это может занять некоторое время в зависимости от размера пакета.</translation>
    </message>
    <message>
        <source>Package Import</source>
        <translation>Импорт пакета</translation>
    </message>
    <message>
        <source>The package could not be imported; the project was left as it was (see the Console for details).</source>
        <translation>Не удалось импортировать пакет; проект остался без изменений (подробности в консоли).</translation>
    </message>
    <message>
        <source>I Will Close Editor Later</source>
        <translation>Я закрою редактор позже</translation>
    </message>
    <message>
        <source>Close Editor Now</source>
        <translation>Закрыть редактор сейчас</translation>
    </message>
    <message>
        <source>The export of the package &quot;%1&quot; was cancelled; the older file was kept.</source>
        <translation>Экспорт пакета &quot;%1&quot; отменён; прежний файл сохранён.</translation>
    </message>
    <message>
        <source>The export of the package &quot;%1&quot; was cancelled.</source>
        <translation>Экспорт пакета &quot;%1&quot; отменён.</translation>
    </message>
    <message>
        <source>see the Console for details</source>
        <translation>подробности в консоли</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be written: %2. The older file was kept.</source>
        <translation>Не удалось записать пакет &quot;%1&quot;: %2. Прежний файл сохранён.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be written: %2.</source>
        <translation>Не удалось записать пакет &quot;%1&quot;: %2.</translation>
    </message>
</context>
<context>
    <name>pkg::addon::Presenter</name>
    <message>
        <source>Add-on deleted successfully</source>
        <translation>Дополнение успешно удалено</translation>
    </message>
    <message>
        <source>All add-on files were deleted successfully.</source>
        <translation>Все файлы дополнения успешно удалены.</translation>
    </message>
    <message>
        <source>Not all files have been deleted</source>
        <translation>Удалены не все файлы</translation>
    </message>
    <message>
        <source>Click this message for details.</source>
        <translation>Щёлкните по этому сообщению, чтобы узнать подробности.</translation>
    </message>
    <message>
        <source>Failed to delete add-on</source>
        <translation>Не удалось удалить дополнение</translation>
    </message>
    <message>
        <source>Add-on unlinked successfully</source>
        <translation>Связь с дополнением успешно удалена</translation>
    </message>
    <message>
        <source>All add-on files were unlinked successfully.</source>
        <translation>Связь всех файлов с дополнением успешно удалена.</translation>
    </message>
    <message>
        <source>Failed to unlink add-on</source>
        <translation>Не удалось удалить связь с дополнением</translation>
    </message>
</context>
<context>
    <name>pkg::addon::Window</name>
    <message>
        <source>Cratehold Package History</source>
        <translation>История пакетов Cratehold</translation>
    </message>
    <message>
        <source>Imported Packages</source>
        <translation>Импортированные пакеты</translation>
    </message>
    <message>
        <source>File Hierarchy</source>
        <translation>Иерархия файлов</translation>
    </message>
    <message>
        <source>Unlink Files From Package</source>
        <translation>Отвязать файлы от пакета</translation>
    </message>
    <message>
        <source>Delete Package With Files</source>
        <translation>Удалить пакет вместе с файлами</translation>
    </message>
    <message>
        <source>Assets and Files Size: %1</source>
        <translation>Размер ассетов и файлов: %1</translation>
    </message>
    <message>
        <source>Some assets from the selected package are inside the read-only mount.
Proceed anyway?
</source>
        <translation>Некоторые ассеты выбранного пакета находятся в точке монтирования только для чтения.
Всё равно продолжить?
</translation>
    </message>
    <message>
        <source>All files will be permanently unlinked from the selected package.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>Все файлы будут навсегда отвязаны от выбранного пакета.
Вы уверены, что хотите продолжить?
Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>All files from the selected package will be permanently deleted.
Are you sure you want to continue?
You cannot undo this action.</source>
        <translation>Все файлы выбранного пакета будут удалены без возможности восстановления.
Вы уверены, что хотите продолжить?
Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>plugins::PluginPresenter</name>
    <message>
        <source>Editor Plugin Manager</source>
        <translation>Менеджер плагинов редактора</translation>
    </message>
    <message>
        <source>Plugin</source>
        <translation>Плагин</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
</context>
<context>
    <name>prof::Filter</name>
    <message>
        <source>Viewport</source>
        <translation>Вьюпорт</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Тени</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Пересечение</translation>
    </message>
    <message>
        <source>Physics Intersection</source>
        <translation>Физическое пересечение</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>Столкновение</translation>
    </message>
    <message>
        <source>Sound Occlusion</source>
        <translation>Звуковая окклюзия</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Filter By Mask</source>
        <translation>Фильтр по маске</translation>
    </message>
</context>
<context>
    <name>prof::SurfaceProfiler</name>
    <message>
        <source>Location</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>From Viewport</source>
        <translation>Из вьюпорта</translation>
    </message>
    <message>
        <source>From World</source>
        <translation>Из мира</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>prof::Treemap</name>
    <message>
        <source>Group By</source>
        <translation>Группировать по</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Сортировать по</translation>
    </message>
    <message>
        <source>Collapse the same</source>
        <translation>Объединять одинаковые</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Поверхность</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Префикс</translation>
    </message>
</context>
<context>
    <name>prof::Window</name>
    <message>
        <source>Content Profiler</source>
        <translation>Профайлер контента</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Поверхности</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Текстуры</translation>
    </message>
</context>
<context>
    <name>prop::AssetRequests</name>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Показать ассеты, использующие этот</translation>
    </message>
    <message>
        <source>Show Nodes Using This One</source>
        <translation>Показать ноды, использующие этот ассет</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Показать используемые ассеты</translation>
    </message>
    <message>
        <source>Replace Asset Links</source>
        <translation>Заменить ссылки на ассет</translation>
    </message>
    <message>
        <source>Export as Package</source>
        <translation>Экспортировать как пакет</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Пакетное переименование</translation>
    </message>
</context>
<context>
    <name>prop::Fields</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Родитель</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>Меш</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Поверхности</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>Runtimes</source>
        <translation>Рантаймы</translation>
    </message>
    <message>
        <source>source</source>
        <translation>исходный</translation>
    </message>
    <message>
        <source>primary</source>
        <translation>основной</translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation>Параметры импорта</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
</context>
<context>
    <name>prop::FieldsView</name>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>prop::Presenter</name>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
</context>
<context>
    <name>renamer::Presenter</name>
    <message>
        <source>World Nodes</source>
        <translation>Ноды мира</translation>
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
        <source>Assets</source>
        <translation>Ассеты</translation>
    </message>
    <message>
        <source>Add a number</source>
        <translation>Добавить номер</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Пакетное переименование</translation>
    </message>
    <message>
        <source>Rename:</source>
        <translation>Переименовать:</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Заменить на:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Префикс:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Суффикс:</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
</context>
<context>
    <name>sh::ShortcutManager</name>
    <message>
        <source>LMB</source>
        <translation>ЛКМ</translation>
    </message>
    <message>
        <source>RMB</source>
        <translation>ПКМ</translation>
    </message>
    <message>
        <source>MMB</source>
        <translation>СКМ</translation>
    </message>
    <message>
        <source>Mouse 4</source>
        <translation>Кнопка мыши 4</translation>
    </message>
    <message>
        <source>Wheel Up</source>
        <translation>Колесо вверх</translation>
    </message>
    <message>
        <source>Wheel Down</source>
        <translation>Колесо вниз</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>Колесо влево</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>Колесо вправо</translation>
    </message>
    <message>
        <source>Fly</source>
        <translation>Полёт</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>unassigned</source>
        <translation>не назначено</translation>
    </message>
</context>
<context>
    <name>tools::LightBakingToolWidget</name>
    <message>
        <source>Light Baking Options</source>
        <translation>Параметры запекания освещения</translation>
    </message>
    <message>
        <source>Stop Baking</source>
        <translation>Остановить запекание</translation>
    </message>
    <message>
        <source>Bake Lighting</source>
        <translation>Запечь освещение</translation>
    </message>
</context>
<context>
    <name>tools::ToolBarManager</name>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
</context>
<context>
    <name>tprof::TexturesModel</name>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Расширение</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>ОЗУ</translation>
    </message>
    <message>
        <source>Video Memory</source>
        <translation>Видеопамять</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
</context>
<context>
    <name>tprof::Window</name>
    <message>
        <source>Texture Profiler</source>
        <translation>Профилировщик текстур</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>From Video Memory</source>
        <translation>Из видеопамяти</translation>
    </message>
    <message>
        <source>From Viewport</source>
        <translation>Из вьюпорта</translation>
    </message>
    <message>
        <source>&lt;p&gt;Defines which textures are to be listed:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;From Video Memory&lt;/b&gt; — lists only the textures that are currently loaded to the video memory&lt;/li&gt;&lt;li&gt;&lt;b&gt;From Viewport&lt;/b&gt; — lists only the textures displayed in the Editor viewport at the moment&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Определяет, какие текстуры выводятся в список:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Из видеопамяти&lt;/b&gt; — только текстуры, загруженные сейчас в видеопамять&lt;/li&gt;&lt;li&gt;&lt;b&gt;Из вьюпорта&lt;/b&gt; — только текстуры, видимые сейчас во вьюпорте редактора&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Display Core Assets</source>
        <translation>Показывать ассеты core</translation>
    </message>
    <message>
        <source>&lt;p&gt;Enables or disables displaying of assets from the &lt;b&gt;core&lt;/b&gt; folder.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Включает или отключает показ ассетов из папки &lt;b&gt;core&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Refresh the list of textures</source>
        <translation>Обновить список текстур</translation>
    </message>
    <message>
        <source>Group By</source>
        <translation>Группировать по</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Postfix</source>
        <translation>Постфикс</translation>
    </message>
    <message>
        <source>Texture Preset</source>
        <translation>Пресет текстуры</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Расширение</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Show Assets Using This One</source>
        <translation>Показать ассеты, использующие этот</translation>
    </message>
    <message>
        <source>Show World Nodes Using This One</source>
        <translation>Показать ноды мира, использующие этот</translation>
    </message>
    <message>
        <source>Show Assets Used</source>
        <translation>Показать используемые ассеты</translation>
    </message>
</context>
<context>
    <name>widgets::PlaceholderText</name>
    <message>
        <source>This tool is not available in this version of the editor.</source>
        <translation>Этот инструмент недоступен в данной версии редактора.</translation>
    </message>
</context>
<context>
    <name>world::Presenter</name>
    <message>
        <source>Nodes</source>
        <translation>Ноды</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Batch Rename</source>
        <translation>Пакетное переименование</translation>
    </message>
</context>
</TS>
