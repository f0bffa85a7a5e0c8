<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AxisCurveClipboard</name>
    <message>
        <source>Копировать кривую</source>
        <translation>Copy the curve</translation>
    </message>
    <message>
        <source>Вставить кривую</source>
        <translation>Paste the curve</translation>
    </message>
</context>
<context>
    <name>ChangeMarkers</name>
    <message>
        <source>Отмечать изменённые параметры</source>
        <translation>Mark changed settings</translation>
    </message>
    <message>
        <source>Вернуть значение из файла</source>
        <translation>Back to the value in the file</translation>
    </message>
    <message>
        <source>Значение по умолчанию</source>
        <translation>Default value</translation>
    </message>
    <message>
        <source>В &quot;Conf.ini&quot; не задан</source>
        <translation>Not set in &quot;Conf.ini&quot;</translation>
    </message>
</context>
<context>
    <name>ChangeStepButtons</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Отменить: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Повторить: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Нечего отменять (Ctrl+Z)</source>
        <translation>Nothing to undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Отменить: %1 (Ctrl+Z)</source>
        <translation>Undo: %1 (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Нечего повторять (Ctrl+Shift+Z)</source>
        <translation>Nothing to redo (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>Повторить: %1 (Ctrl+Shift+Z)</source>
        <translation>Redo: %1 (Ctrl+Shift+Z)</translation>
    </message>
</context>
<context>
    <name>ChangeSteps</name>
    <message>
        <source>Кривая оси %1</source>
        <translation>Curve of axis %1</translation>
    </message>
    <message>
        <source>Ключ %1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>Изменено настроек: %1</source>
        <translation>Settings changed: %1</translation>
    </message>
</context>
<context>
    <name>ConfController</name>
    <message>
        <source>&quot;Conf.ini&quot; (%1) больше 64 МБ: файл не загружен и записан не будет</source>
        <translation>&quot;Conf.ini&quot; (%1) is larger than 64 MB: it was not loaded and will not be written</translation>
    </message>
    <message>
        <source>нет прав на запись (файл или папка только для чтения)</source>
        <translation>no permission to write (the file or its folder is read-only)</translation>
    </message>
    <message>
        <source>система запрещает любые изменения файла (атрибут «неизменяемый» или «только добавление», chattr)</source>
        <translation>the system forbids any change to the file (the &quot;immutable&quot; or &quot;append only&quot; attribute, chattr)</translation>
    </message>
    <message>
        <source>диск подключён только для чтения</source>
        <translation>the disk is mounted read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышен допустимый размер файла</source>
        <translation>the file size limit is exceeded</translation>
    </message>
    <message>
        <source>ошибка системы</source>
        <translation>system error</translation>
    </message>
    <message>
        <source>система отказала в записи, причина неизвестна</source>
        <translation>the system refused the write for an unknown reason</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2. Ничего не записано</source>
        <translation>Could not write %1: %2. Nothing was written</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; прочитан после ожидания (%1 мс): другая программа его записывала.</source>
        <translation>&quot;Conf.ini&quot; was read after a wait (%1 ms): another program was writing it.</translation>
    </message>
    <message>
        <source>Не найден &quot;Conf.ini&quot;</source>
        <translation>&quot;Conf.ini&quot; not found</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; поврежден или не содержит данных.</source>
        <translation>&quot;Conf.ini&quot; is damaged or holds no data.</translation>
    </message>
    <message>
        <source>Восстановить предыдущую версию…</source>
        <translation>Restore an earlier version…</translation>
    </message>
    <message>
        <source>Не найден &quot;all.ini&quot;</source>
        <translation>&quot;all.ini&quot; not found</translation>
    </message>
    <message>
        <source>Верификация файловой стуктуры</source>
        <translation>Checking the folder structure</translation>
    </message>
    <message>
        <source>Каталога, указанного в качестве активного в Settings.ini не существует.</source>
        <translation>The folder named as the active one in Settings.ini does not exist.</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; открыт для записи другой программой (игра сохраняет настройки?): ничего не записано. Повторите запись позже</source>
        <translation>&quot;Conf.ini&quot; is open for writing in another program (is the game saving its settings?): nothing was written. Save again later</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; записан другой программой одновременно с этой записью: в нем не то, что записано. Версия до записи сохранена (&quot;Предыдущие версии…&quot; на странице &quot;Conf.ini&quot;)</source>
        <translation>&quot;Conf.ini&quot; was written by another program during this save: it does not hold what was written. The version from before the save is kept (&quot;Earlier versions…&quot; on the page &quot;Conf.ini&quot;)</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; можно записать только на месте (папку нельзя изменять, у файла другой владелец или несколько имен), а для этого нужна сохраненная предыдущая версия. %1 Ничего не записано (%2)</source>
        <translation>&quot;Conf.ini&quot; can only be written in place (its folder cannot be changed, or the file has another owner or more than one name), which needs the previous version kept. %1 Nothing was written (%2)</translation>
    </message>
    <message>
        <source>Предыдущая версия &quot;Conf.ini&quot; не будет сохранена: не задана папка пользователя (HOME, XDG_STATE_HOME).</source>
        <translation>The previous version of &quot;Conf.ini&quot; will not be kept: no user folder is set (HOME, XDG_STATE_HOME).</translation>
    </message>
    <message>
        <source>Предыдущая версия &quot;Conf.ini&quot; не будет сохранена: папка %1 недоступна для записи или принадлежит другому пользователю.</source>
        <translation>The previous version of &quot;Conf.ini&quot; will not be kept: the folder %1 cannot be written or belongs to another user.</translation>
    </message>
    <message>
        <source>Нет изменений для записи.</source>
        <translation>Nothing to save.</translation>
    </message>
    <message>
        <source>Вы хотите сохранить изменения?</source>
        <translation>Do you want to save the changes?</translation>
    </message>
    <message>
        <source>%1: записано ваше %2 поверх %3 другой программы</source>
        <translation>%1: your %2 was written over the other program&apos;s %3</translation>
    </message>
    <message>
        <source>%1: оставлено %2 другой программы</source>
        <translation>%1: the other program&apos;s %2 was kept</translation>
    </message>
    <message>
        <source>Файл &quot;Conf.ini&quot; удален другой программой после загрузки. Ничего не записано</source>
        <translation>&quot;Conf.ini&quot; was deleted by another program after it was loaded. Nothing was written</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; поврежден или не содержит данных. Ничего не записано</source>
        <translation>&quot;Conf.ini&quot; is damaged or holds no data. Nothing was written</translation>
    </message>
    <message>
        <source>Ничего не записано.</source>
        <translation>Nothing was written.</translation>
    </message>
    <message>
        <source>Записано строк: %1.</source>
        <translation>Lines written: %1.</translation>
    </message>
    <message>
        <source>Изменения другой программы в &quot;Conf.ini&quot; сохранены.</source>
        <translation>Another program&apos;s changes to &quot;Conf.ini&quot; were kept.</translation>
    </message>
    <message>
        <source>Остальные изменения другой программы сохранены.</source>
        <translation>The other program&apos;s other changes are kept.</translation>
    </message>
    <message>
        <source>Отменить несохранённые изменения и перечитать &quot;Conf.ini&quot;?</source>
        <translation>Discard the unsaved changes and read &quot;Conf.ini&quot; again?</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; перечитан.</source>
        <translation>&quot;Conf.ini&quot; was read again.</translation>
    </message>
    <message>
        <source>Другая программа изменила: %1.</source>
        <translation>Another program changed: %1.</translation>
    </message>
    <message>
        <source>Восстановить &quot;Conf.ini&quot; в версии от %1?</source>
        <translation>Restore &quot;Conf.ini&quot; as it was on %1?</translation>
    </message>
    <message>
        <source>Последняя запись &quot;Conf.ini&quot; была прервана: файл может быть неполным.</source>
        <translation>The last save of &quot;Conf.ini&quot; was interrupted: the file may be incomplete.</translation>
    </message>
    <message>
        <source>Восстановить версию от %1, сохраненную перед этой записью?</source>
        <translation>Restore the version of %1, kept before that save?</translation>
    </message>
    <message>
        <source>Восстановить &quot;Conf.ini&quot; в версии «%1»? Настройки в окне будут перечитаны из файла.</source>
        <translation>Restore &quot;Conf.ini&quot; as the version “%1”? The settings in the window will be read from the file again.</translation>
    </message>
    <message>
        <source>Возврат: %1</source>
        <translation>Revert: %1</translation>
    </message>
    <message>
        <source>Набор настроек «%1»</source>
        <translation>Setup &quot;%1&quot;</translation>
    </message>
    <message>
        <source>История изменений очищена.</source>
        <translation>Undo history cleared.</translation>
    </message>
</context>
<context>
    <name>ConfKeysModel</name>
    <message>
        <source>Укажите имя раздела.</source>
        <translation>Enter the section&apos;s name.</translation>
    </message>
    <message>
        <source>Укажите имя ключа.</source>
        <translation>Enter the key&apos;s name.</translation>
    </message>
    <message>
        <source>Имя раздела не может содержать перевод строки.</source>
        <translation>A section&apos;s name cannot hold a line break.</translation>
    </message>
    <message>
        <source>Имя ключа не может содержать перевод строки.</source>
        <translation>A key&apos;s name cannot hold a line break.</translation>
    </message>
    <message>
        <source>Значение не может содержать перевод строки.</source>
        <translation>A value cannot hold a line break.</translation>
    </message>
    <message>
        <source>Имя ключа не может содержать «=».</source>
        <translation>A key&apos;s name cannot hold &quot;=&quot;.</translation>
    </message>
    <message>
        <source>Имя ключа не может начинаться с «[», «]» или «;».</source>
        <translation>A key&apos;s name cannot start with &quot;[&quot;, &quot;]&quot; or &quot;;&quot;.</translation>
    </message>
    <message>
        <source>Имя раздела не может содержать «]».</source>
        <translation>A section&apos;s name cannot hold &quot;]&quot;.</translation>
    </message>
    <message>
        <source>В кодировке файла (Windows-1251) нет некоторых символов текста «%1».</source>
        <translation>The file&apos;s encoding (Windows-1251) lacks some characters of &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ключ [%1] %2 задается на странице «%3»: измените его там.</source>
        <translation>The key [%1] %2 is set on the page &quot;%3&quot;: change it there.</translation>
    </message>
    <message>
        <source>Задается на странице «%1»: двойной щелчок переходит к параметру.</source>
        <translation>Set on the page &quot;%1&quot;: a double click goes to the setting.</translation>
    </message>
    <message>
        <source>Раздел</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Ключ будет удален кнопкой «Записать».</source>
        <translation>The key will be removed by &quot;Save&quot;.</translation>
    </message>
    <message>
        <source>Значение будет записано кнопкой «Записать».</source>
        <translation>The value will be written by &quot;Save&quot;.</translation>
    </message>
    <message>
        <source>Управляющие символы в &quot;Conf.ini&quot; не записываются.</source>
        <translation>Control characters are not written into &quot;Conf.ini&quot;.</translation>
    </message>
</context>
<context>
    <name>ConfKeysView</name>
    <message>
        <source>Фильтр: раздел, ключ или значение</source>
        <translation>Filter: section, key or value</translation>
    </message>
    <message>
        <source>Добавить ключ…</source>
        <translation>Add key…</translation>
    </message>
    <message>
        <source>Удалить ключ</source>
        <translation>Remove key</translation>
    </message>
    <message>
        <source>Вернуть ключ</source>
        <translation>Keep key</translation>
    </message>
    <message>
        <source>Новый ключ</source>
        <translation>New key</translation>
    </message>
    <message>
        <source>Раздел:</source>
        <translation>Section:</translation>
    </message>
    <message>
        <source>Ключ:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>Значение:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Перейти к параметру</source>
        <translation>Go to the setting</translation>
    </message>
    <message>
        <source>Изменить значение</source>
        <translation>Edit the value</translation>
    </message>
</context>
<context>
    <name>ConfViewSwitch</name>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Ключи</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>История…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>Предыдущие версии &quot;Conf.ini&quot;, сохранённые перед каждой записью</source>
        <translation>Earlier versions of &quot;Conf.ini&quot;, kept before each save</translation>
    </message>
</context>
<context>
    <name>CurveChart</name>
    <message>
        <source>По горизонтали: отклонение ручки от центра, %.
По вертикали: отклик оси в игре, %.
Серая полоса слева: мёртвая зона.</source>
        <translation>Across: the stick&apos;s deflection from the centre, %.
Up: the axis&apos;s response in the game, %.
The grey band at the left: the dead zone.</translation>
    </message>
</context>
<context>
    <name>DGenPage</name>
    <message>
        <source>В течение кампании не будут появляться миссии с плохими погодными условиями</source>
        <translation>No missions with bad weather during the campaign</translation>
    </message>
    <message>
        <source>NoBadWeather - запрещает грозы, дождь, снег, сильный туман.</source>
        <translation>NoBadWeather - forbids thunderstorms, rain, snow and thick fog.</translation>
    </message>
    <message>
        <source>Без зенитной артиллерии (и подсветки) на неиспользуемых в миссии аэродромах.</source>
        <translation>No anti-aircraft guns (and lights) on airfields the mission does not use.</translation>
    </message>
    <message>
        <source>NoAirfieldHighlight - не задействованные аэродромы не будут иметь зениток, что убирает их подсветку на карте.</source>
        <translation>NoAirfieldHighlight - airfields the mission does not use get no anti-aircraft guns, which removes their marks on the map.</translation>
    </message>
    <message>
        <source>Японские пилоты берут в полёт парашют.</source>
        <translation>Japanese pilots take a parachute along.</translation>
    </message>
    <message>
        <source>Среднее расстояние до цели в миссиях (км) = </source>
        <translation>Average distance to the target (km) = </translation>
    </message>
    <message>
        <source>Среднее кол-во ЗА на маршруте и в районе цели = </source>
        <translation>Average AA guns en route and at the target = </translation>
    </message>
    <message>
        <source>Среднее расстояние до цели в миссиях (км)</source>
        <translation>Average distance to the target (km)</translation>
    </message>
    <message>
        <source>Среднее кол-во ЗА на маршруте и в районе цели.</source>
        <translation>Average AA guns en route and at the target.</translation>
    </message>
    <message>
        <source>Кол-во &quot;случайных групп&quot;, не связанных с миссией</source>
        <translation>Number of &quot;random flights&quot; outside the mission</translation>
    </message>
    <message>
        <source>0 = Не надо</source>
        <translation>0 = None</translation>
    </message>
    <message>
        <source>1 = Одна случайная группа</source>
        <translation>1 = One random flight</translation>
    </message>
    <message>
        <source>2 = Две случайных группы</source>
        <translation>2 = Two random flights</translation>
    </message>
    <message>
        <source>3 = Три случайных группы</source>
        <translation>3 = Three random flights</translation>
    </message>
    <message>
        <source>4 = Четыре случайных группы</source>
        <translation>4 = Four random flights</translation>
    </message>
    <message>
        <source>5 = Пять случайных групп</source>
        <translation>5 = Five random flights</translation>
    </message>
    <message>
        <source>RandomFlights - устанавливает количество групп самолетов не связанных непосредственно с миссией.</source>
        <translation>RandomFlights - sets the number of aircraft flights that have nothing to do with the mission.</translation>
    </message>
    <message>
        <source>Количество случайных самолетов или групп в воздухе.</source>
        <translation>Number of random aircraft or flights in the air.</translation>
    </message>
    <message>
        <source>Low  = не надо, игнорировать RandomFlights.</source>
        <translation>Low = none, ignore RandomFlights.</translation>
    </message>
    <message>
        <source>Medium = по умолчанию</source>
        <translation>Medium = default</translation>
    </message>
    <message>
        <source>High = много</source>
        <translation>High = many</translation>
    </message>
    <message>
        <source>Уровень насыщенности миссии наземными целями.</source>
        <translation>How many ground targets the mission has.</translation>
    </message>
    <message>
        <source>Low  = только в районе цели и активных аэродромов</source>
        <translation>Low = only at the target and active airfields</translation>
    </message>
    <message>
        <source>High = доп. наземные цели по всей карте</source>
        <translation>High = extra ground targets all over the map</translation>
    </message>
    <message>
        <source>Ограничение уровня AI для стрелков бомбардировщиков.</source>
        <translation>Highest AI skill of bomber gunners.</translation>
    </message>
    <message>
        <source>0 = Курсант</source>
        <translation>0 = Rookie</translation>
    </message>
    <message>
        <source>1 = Новичок</source>
        <translation>1 = Average</translation>
    </message>
    <message>
        <source>2 = Ветеран</source>
        <translation>2 = Veteran</translation>
    </message>
    <message>
        <source>3 = Ас</source>
        <translation>3 = Ace</translation>
    </message>
    <message>
        <source>Уровень трудности заданий в миссии.</source>
        <translation>Difficulty of the mission tasks.</translation>
    </message>
    <message>
        <source>Easy = Врагов меньше чем своих</source>
        <translation>Easy = Fewer enemies than friends</translation>
    </message>
    <message>
        <source>Normal  = по умолчанию</source>
        <translation>Normal = default</translation>
    </message>
    <message>
        <source>Hard  = Врагов больше чем своих</source>
        <translation>Hard = More enemies than friends</translation>
    </message>
    <message>
        <source>Уровень AI вражеских пилотов. </source>
        <translation>AI skill of enemy pilots. </translation>
    </message>
    <message>
        <source>Easy = Враги - новички, свои - асы</source>
        <translation>Easy = Enemies are rookies, friends are aces</translation>
    </message>
    <message>
        <source>Hard = Враги - асы, свои - новички</source>
        <translation>Hard = Enemies are aces, friends are rookies</translation>
    </message>
    <message>
        <source>Длительность кампаний.</source>
        <translation>Length of campaigns.</translation>
    </message>
    <message>
        <source>VeryShort = Очень короткие</source>
        <translation>VeryShort = very short</translation>
    </message>
    <message>
        <source>Short = Короткие</source>
        <translation>Short = short</translation>
    </message>
    <message>
        <source>Medium = Средние</source>
        <translation>Medium = medium length</translation>
    </message>
    <message>
        <source>Long = Длинные</source>
        <translation>Long = long</translation>
    </message>
    <message>
        <source>VeryLong  = по умолчанию</source>
        <translation>VeryLong = default</translation>
    </message>
    <message>
        <source>CampaignLength - не действует на картах Тихого океана.</source>
        <translation>CampaignLength - has no effect on the Pacific maps.</translation>
    </message>
    <message>
        <source>Замедление скорости огня ЗА кораблей. Для IL-2: PF.</source>
        <translation>Slower fire of ships&apos; AA guns. For IL-2: PF.</translation>
    </message>
    <message>
        <source>SlowFire - регулирует время перезарядки зенитных пушек и пулеметов. Чем больше значение - тем медленней перезарядка.</source>
        <translation>SlowFire - sets the reload time of anti-aircraft guns and machine guns. The higher the value, the slower the reload.</translation>
    </message>
    <message>
        <source>Коэффициент карьерного роста.</source>
        <translation>Promotion rate.</translation>
    </message>
    <message>
        <source>Чем ниже коэффициент - тем труднее продвижение по службе, званиям. По умолчанию 1.0.</source>
        <translation>The lower the rate, the harder it is to rise in service and rank. Default 1.0.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Перечитать</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Записать поверх</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не записывать</source>
        <translation>Do not save</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Взять из файла</source>
        <translation>Take the file&apos;s</translation>
    </message>
    <message>
        <source>Оставить мои</source>
        <translation>Keep mine</translation>
    </message>
    <message>
        <source>Взять файл как есть</source>
        <translation>Take the file as it is</translation>
    </message>
    <message>
        <source>Записать на загруженную версию</source>
        <translation>Write onto the loaded version</translation>
    </message>
</context>
<context>
    <name>GameFolderChooser</name>
    <message>
        <source>Halvane — папка игры</source>
        <translation>Halvane — game folder</translation>
    </message>
    <message>
        <source>Рядом с программой нет &quot;Conf.ini&quot;. Выберите папку игры (в ней лежат conf.ini и папка Users):</source>
        <translation>There is no &quot;Conf.ini&quot; beside the program. Choose the game folder (the one with conf.ini and the Users folder):</translation>
    </message>
    <message>
        <source>Выберите другую папку игры (в ней лежат conf.ini и папка Users):</source>
        <translation>Choose another game folder (the one with conf.ini and the Users folder):</translation>
    </message>
    <message>
        <source>Открывались раньше</source>
        <translation>Opened before</translation>
    </message>
    <message>
        <source>Найдены на этом компьютере</source>
        <translation>Found on this computer</translation>
    </message>
    <message>
        <source>Папки игры не найдены: укажите её кнопкой «Обзор…»</source>
        <translation>No game folder found: pick it with &quot;Browse…&quot;</translation>
    </message>
    <message>
        <source>Обзор…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Папка игры</source>
        <translation>Game folder</translation>
    </message>
    <message>
        <source>Выберите папку игры (в ней лежат conf.ini и папка Users):</source>
        <translation>Choose the game folder (it holds conf.ini and the folder Users):</translation>
    </message>
    <message>
        <source>открыта сейчас</source>
        <translation>open now</translation>
    </message>
    <message>
        <source>В папке «%1» не найден &quot;Conf.ini&quot;: это не папка игры.</source>
        <translation>There is no &quot;Conf.ini&quot; in the folder “%1”: it is not a game folder.</translation>
    </message>
    <message>
        <source>&quot;Conf.ini&quot; в папке «%1» поврежден или не содержит данных.</source>
        <translation>&quot;Conf.ini&quot; in the folder “%1” is damaged or holds no data.</translation>
    </message>
    <message>
        <source>В папке «%1» не найден &quot;Users/all.ini&quot;: это не папка игры.</source>
        <translation>There is no &quot;Users/all.ini&quot; in the folder “%1”: it is not a game folder.</translation>
    </message>
    <message>
        <source>Папка «%1» не открыта: %2</source>
        <translation>The folder “%1” was not opened: %2</translation>
    </message>
    <message>
        <source>В папке «%1» нет каталога активного пользователя, указанного в &quot;Users/all.ini&quot;.</source>
        <translation>The folder “%1” has no folder of the active user that &quot;Users/all.ini&quot; names.</translation>
    </message>
</context>
<context>
    <name>GameFolderSwitch</name>
    <message>
        <source>Папка игры…</source>
        <translation>Game folder…</translation>
    </message>
    <message>
        <source>Папка игры: %1
Открыть другую папку игры</source>
        <translation>Game folder: %1
Open another game folder</translation>
    </message>
</context>
<context>
    <name>GamePage</name>
    <message>
        <source>Режим аркады: показывать попадания стрелками.</source>
        <translation>Arcade mode: show hits with arrows.</translation>
    </message>
    <message>
        <source>Показывать пятна крови в кокпите. (не на всех самолетах работает)</source>
        <translation>Show blood stains in the cockpit. (not on every aircraft)</translation>
    </message>
    <message>
        <source>Вкл. вступительный ролик при каждом запуске игры.</source>
        <translation>Play the intro video every time the game starts.</translation>
    </message>
    <message>
        <source>Отключить субтитры речевых сообщений ботов (в верхней части экрана).</source>
        <translation>Turn off the subtitles of the AI radio messages (at the top of the screen).</translation>
    </message>
    <message>
        <source>Отключить голоса AI-пилотов.</source>
        <translation>Turn off the AI pilots&apos; voices.</translation>
    </message>
    <message>
        <source>Отключить все текстовые сообщения и предупреждения о состоянии самолета.</source>
        <translation>Turn off all text messages and aircraft status warnings.</translation>
    </message>
    <message>
        <source>Отключить эффект «объектива» (эффект линзы).</source>
        <translation>Turn off the lens flare effect.</translation>
    </message>
    <message>
        <source>Разрешить отображение свастики в игре.</source>
        <translation>Allow the swastika to be shown in the game.</translation>
    </message>
    <message>
        <source>Включить 3D-модели обслуги для некоторых артсистем из ПХ.</source>
        <translation>Show 3D gun crews for some artillery from PH.</translation>
    </message>
    <message>
        <source>Использовать TrackIR (утилита NewView требует, чтобы эта опция была включена)</source>
        <translation>Use TrackIR (the NewView utility needs this option on)</translation>
    </message>
    <message>
        <source>Сохранять лог-файл миссий. Не очищать его при каждом запуске игры.</source>
        <translation>Keep the mission log file. Do not clear it each time the game starts.</translation>
    </message>
    <message>
        <source>Тип иконок, меняется в игре кнопкой.</source>
        <translation>Icon type, changed in the game with a key.</translation>
    </message>
    <message>
        <source>0  = выкл.</source>
        <translation>0 = off</translation>
    </message>
    <message>
        <source>1 = Дистанция</source>
        <translation>1 = Distance</translation>
    </message>
    <message>
        <source>2 = Дистанция + Имя Игрока</source>
        <translation>2 = Distance + Player name</translation>
    </message>
    <message>
        <source>3 = Дистанция + Тип самолёта/ID + Имя Игрока</source>
        <translation>3 = Distance + Type/ID + Player name</translation>
    </message>
    <message>
        <source>Имя лог-файла</source>
        <translation>Log file name</translation>
    </message>
    <message>
        <source>Использование HyperThreading</source>
        <translation>HyperThreading use</translation>
    </message>
    <message>
        <source>1 = использовать первый процессор</source>
        <translation>1 = use the first processor</translation>
    </message>
    <message>
        <source>2 = использовать второй процессор</source>
        <translation>2 = use the second processor</translation>
    </message>
    <message>
        <source>3 = использовать оба процессора</source>
        <translation>3 = use both processors</translation>
    </message>
    <message>
        <source>Использование мыши</source>
        <translation>Mouse use</translation>
    </message>
    <message>
        <source>0 = не использовать</source>
        <translation>0 = do not use</translation>
    </message>
    <message>
        <source>1 = системный курсор всегда поверх экрана</source>
        <translation>1 = system cursor always on top</translation>
    </message>
    <message>
        <source>2 = использовать курсор игры</source>
        <translation>2 = use the game&apos;s cursor</translation>
    </message>
    <message>
        <source>Максимальное количество строк субтитров.</source>
        <translation>Maximum number of subtitle lines.</translation>
    </message>
    <message>
        <source>Очищать кэш графики при выходе из игры (удаляет чужие скины при выходе после сетевой игры).</source>
        <translation>Clear the graphics cache on leaving the game (removes other players&apos; skins after online play).</translation>
    </message>
</context>
<context>
    <name>GameProgramChoice</name>
    <message>
        <source>Программа игры</source>
        <translation>The game&apos;s program</translation>
    </message>
    <message>
        <source>Программы (*.exe)</source>
        <translation>Programs (*.exe)</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>Предыдущие версии &quot;Conf.ini&quot;</source>
        <translation>Earlier versions of &quot;Conf.ini&quot;</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1  (%2 байт)</source>
        <translation>%1  (%2 bytes)</translation>
    </message>
    <message>
        <source>Предыдущих версий нет: они появляются с каждой записью.</source>
        <translation>No earlier versions yet: each save keeps one.</translation>
    </message>
    <message>
        <source>Версия не читается.</source>
        <translation>The version cannot be read.</translation>
    </message>
    <message>
        <source>Версия совпадает с текущим файлом.</source>
        <translation>The version is the same as the current file.</translation>
    </message>
    <message>
        <source>… и еще %1 строк</source>
        <translation>… and %1 more lines</translation>
    </message>
    <message>
        <source>Версии &quot;Conf.ini&quot;: до каждой записи и после нее (новые сверху); справа отличия выбранной от текущего файла:
&quot;-&quot; строка версии, &quot;+&quot; строка текущего файла.</source>
        <translation>Versions of &quot;Conf.ini&quot;: before and after each save (newest first); on the right, how the chosen one differs from the current file:
&quot;-&quot; a line of the version, &quot;+&quot; a line of the current file.</translation>
    </message>
    <message>
        <source>записана %1</source>
        <translation>written %1</translation>
    </message>
    <message>
        <source>загружена окном, до записи %1</source>
        <translation>loaded by the window, before the save of %1</translation>
    </message>
    <message>
        <source>до записи %1</source>
        <translation>before the save of %1</translation>
    </message>
</context>
<context>
    <name>JoystickPage</name>
    <message>
        <source>Мёртвая зона:</source>
        <translation>Dead zone:</translation>
    </message>
    <message>
        <source>Сглаживание:</source>
        <translation>Smoothing:</translation>
    </message>
    <message>
        <source>Мертвая зона. Это &apos;нечувствительное пятно&apos; в центре хода джойстика. Ограничивает чувствительность при скачках на оси возле нулевого положения джойстика.</source>
        <translation>Dead zone. The &apos;numb spot&apos; in the middle of the stick&apos;s travel. It limits the response to jitter of the axis near the stick&apos;s centre.</translation>
    </message>
    <message>
        <source>Сглаживание. Фильтр, сглаживающий резкие рывки джойстика. Замедляет реакцию устройства.</source>
        <translation>Smoothing. A filter that smooths sharp jerks of the stick. It slows the device&apos;s response.</translation>
    </message>
    <message>
        <source> Управление кривыми </source>
        <translation> Curves </translation>
    </message>
    <message>
        <source>Стандартная</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Линейная</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Все по 100</source>
        <translation>All at 100</translation>
    </message>
    <message>
        <source>Все по 0</source>
        <translation>All at 0</translation>
    </message>
    <message>
        <source>Коэффициент линейности:</source>
        <translation>Linearity:</translation>
    </message>
    <message>
        <source>Задать ось</source>
        <translation>Set the axis</translation>
    </message>
    <message>
        <source>Линейная кривая %1%</source>
        <translation>Linear curve %1%</translation>
    </message>
    <message>
        <source>Использовать джойстик.</source>
        <translation>Use the joystick.</translation>
    </message>
    <message>
        <source>Включить Force Feedback.</source>
        <translation>Use Force Feedback.</translation>
    </message>
    <message>
        <source>FF - включение обратной связи джойстика.</source>
        <translation>FF - turns on the joystick&apos;s force feedback.</translation>
    </message>
    <message>
        <source>Значения кривых могут быть выше 100</source>
        <translation>Curves may go above 100</translation>
    </message>
    <message>
        <source>Дает возможность выставить значения кривых до 200.</source>
        <translation>Lets curve values go up to 200.</translation>
    </message>
    <message>
        <source>) на устройстве </source>
        <translation>) on device </translation>
    </message>
    <message>
        <source> (инверсно)</source>
        <translation> (inverted)</translation>
    </message>
    <message>
        <source>В &quot;Conf.ini&quot; кривая этой оси записана так, как редактор показать не может: %1=%2. Она будет записана, только если её изменить.</source>
        <translation>In &quot;Conf.ini&quot; this axis&apos; curve is written in a way the editor cannot show: %1=%2. It is written only if you change it.</translation>
    </message>
</context>
<context>
    <name>ListingFindBar</name>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Следующее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>строка %1 из %2</source>
        <translation>line %1 of %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvane — настройка конфигурации авиасимулятора  forum.skywings.example  [Halvane]</source>
        <translation>Halvane — flight simulator configuration  forum.skywings.example  [Halvane]</translation>
    </message>
    <message>
        <source>Видео: общие</source>
        <translation>Video: general</translation>
    </message>
    <message>
        <source>Видео: основные</source>
        <translation>Video: main</translation>
    </message>
    <message>
        <source>Видео: дополнительные</source>
        <translation>Video: extra</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Общие</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Джойстики</source>
        <translation>Joysticks</translation>
    </message>
    <message>
        <source>Сеть</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Заходите на авиафорум forum.skywings.example!</source>
        <translation>Visit the flight forum forum.skywings.example!</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Предыдущие версии…</source>
        <translation>Earlier versions…</translation>
    </message>
    <message>
        <source>Настройки изменены. Записать изменения в &quot;Conf.ini&quot;?</source>
        <translation>The settings were changed. Save the changes to &quot;Conf.ini&quot;?</translation>
    </message>
    <message>
        <source>Перечитать</source>
        <translation>Read again</translation>
    </message>
    <message>
        <source>Наборы настроек…</source>
        <translation>Setups…</translation>
    </message>
</context>
<context>
    <name>NetworkPage</name>
    <message>
        <source>Скорость соединения, под которую игра оптимизирует пакеты.</source>
        <translation>Connection speed the game tunes its packets for.</translation>
    </message>
    <message>
        <source>Подгружать скины других игроков. Не рекомендуется на соединениях ниже xDSL.</source>
        <translation>Download other players&apos; skins. Not advised on connections slower than xDSL.</translation>
    </message>
    <message>
        <source>Проверка синхронности протекания времени со стороны сервера. Защита от Спидхака.</source>
        <translation>Check on the server side that time runs in step. Protects against speed hacks.</translation>
    </message>
    <message>
        <source>Проверка синхронности протекания времени со стороны клиента. Защита от Спидхака.</source>
        <translation>Check on the client side that time runs in step. Protects against speed hacks.</translation>
    </message>
    <message>
        <source>Локальный IP-адрес:</source>
        <translation>Local IP address:</translation>
    </message>
    <message>
        <source>Подставить текущий</source>
        <translation>Use the current one</translation>
    </message>
    <message>
        <source>В &quot;Conf.ini&quot;: localHost=%1</source>
        <translation>In &quot;Conf.ini&quot;: localHost=%1</translation>
    </message>
</context>
<context>
    <name>SaveAndStart</name>
    <message>
        <source>Записать и запустить игру</source>
        <translation>Save and start the game</translation>
    </message>
    <message>
        <source>Запуск игры недоступен: Steam не знает игры в папке &quot;%1&quot; (нет её appmanifest_*.acf в библиотеке)</source>
        <translation>The game cannot be started: Steam knows no game in the folder &quot;%1&quot; (the library holds no appmanifest_*.acf of it)</translation>
    </message>
    <message>
        <source>Запуск игры недоступен: папка игры не в библиотеке Steam, не в игре Lutris, не в бутылке Bottles и не в префиксе Wine</source>
        <translation>The game cannot be started: its folder is in no Steam library, Lutris game, Bottles bottle or Wine prefix</translation>
    </message>
    <message>
        <source>Запуск игры недоступен: не найдена программа &quot;%1&quot;</source>
        <translation>The game cannot be started: the program &quot;%1&quot; is not installed</translation>
    </message>
    <message>
        <source>через Steam (приложение %1)</source>
        <translation>through Steam (app %1)</translation>
    </message>
    <message>
        <source>через Lutris (%1)</source>
        <translation>through Lutris (%1)</translation>
    </message>
    <message>
        <source>в Bottles (бутылка &quot;%1&quot;)</source>
        <translation>in Bottles (bottle &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>в Wine (префикс %1)</source>
        <translation>in Wine (prefix %1)</translation>
    </message>
    <message>
        <source>Записать изменения, запустить игру и закрыть программу</source>
        <translation>Save the changes, start the game and close this program</translation>
    </message>
    <message>
        <source>Записать изменения, запустить игру %1 и закрыть программу</source>
        <translation>Save the changes, start the game %1 and close this program</translation>
    </message>
    <message>
        <source>Программа игры (*.exe) будет выбрана при первом запуске</source>
        <translation>The game&apos;s program (*.exe) is chosen at the first start</translation>
    </message>
    <message>
        <source>Программа игры: %1</source>
        <translation>The game&apos;s program: %1</translation>
    </message>
    <message>
        <source>%1 (в папке %2)</source>
        <translation>%1 (in the folder %2)</translation>
    </message>
    <message>
        <source>Не выбрана программа игры (*.exe)</source>
        <translation>No program of the game (*.exe) is chosen</translation>
    </message>
    <message>
        <source>Игра не запущена: %1 — %2.
Изменения записаны.</source>
        <translation>The game was not started: %1 — %2.
The changes are saved.</translation>
    </message>
</context>
<context>
    <name>SaveConfirmation</name>
    <message>
        <source>мёртвая зона</source>
        <translation>dead zone</translation>
    </message>
    <message>
        <source>сглаживание</source>
        <translation>smoothing</translation>
    </message>
    <message>
        <source>Кривая оси %1</source>
        <translation>Curve of axis %1</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Было</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Стало</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл.</source>
        <translation>off</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>удаляется</source>
        <translation>removed</translation>
    </message>
</context>
<context>
    <name>SaveQuestions</name>
    <message>
        <source>[%1] %2: в файле %3, в окне %4</source>
        <translation>[%1] %2: in the file %3, in the window %4</translation>
    </message>
    <message>
        <source>Файл &quot;Conf.ini&quot; удален другой программой после загрузки.</source>
        <translation>Another program deleted &quot;Conf.ini&quot; after it was loaded.</translation>
    </message>
    <message>
        <source>Файл &quot;Conf.ini&quot; изменен другой программой после загрузки.</source>
        <translation>Another program changed &quot;Conf.ini&quot; after it was loaded.</translation>
    </message>
    <message>
        <source> Перечитать его (изменения в окне будут потеряны), записать поверх или отменить запись?</source>
        <translation> Reload it (the changes in the window are lost), overwrite it, or cancel the save?</translation>
    </message>
    <message>
        <source>Другая программа изменила в &quot;Conf.ini&quot; и те параметры, что изменены в окне:</source>
        <translation>Another program changed settings in &quot;Conf.ini&quot; that were changed in the window too:</translation>
    </message>
    <message>
        <source>Взять значения из файла, оставить свои или отменить запись?</source>
        <translation>Take the file&apos;s values, keep yours or cancel the save?</translation>
    </message>
    <message>
        <source>в нем нет разделов, которые были при загрузке: %1</source>
        <translation>sections it had when it was loaded are gone: %1</translation>
    </message>
    <message>
        <source>он кончается посреди строки</source>
        <translation>it ends in the middle of a line</translation>
    </message>
    <message>
        <source>Другая программа изменила &quot;Conf.ini&quot; после загрузки, и он, похоже, обрезан: %1. Загруженная версия сохранена в истории (&quot;Предыдущие версии…&quot;).</source>
        <translation>Another program changed &quot;Conf.ini&quot; since it was loaded, and it looks cut short: %1. The loaded version is kept in the history (&quot;Earlier versions…&quot;).</translation>
    </message>
    <message>
        <source>Взять файл как есть (изменения из окна запишутся в него), записать изменения на загруженную версию или отменить запись?</source>
        <translation>Take the file as it is (the changes in the window are written into it), write the changes onto the loaded version, or cancel the save?</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message>
        <source>В &quot;Conf.ini&quot; этот параметр не задан: игра берёт своё значение по умолчанию. Он будет записан, только если его изменить.</source>
        <translation>&quot;Conf.ini&quot; does not set this: the game uses its own default. It is written only when you change it.</translation>
    </message>
</context>
<context>
    <name>SettingsSearch</name>
    <message>
        <source>Поиск параметра</source>
        <translation>Find a setting</translation>
    </message>
    <message>
        <source>Название, ключ, раздел или подсказка</source>
        <translation>Caption, key, section or hint</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation>Found: %1</translation>
    </message>
</context>
<context>
    <name>SetupLibrary</name>
    <message>
        <source>Наборы настроек негде хранить: нет своей папки пользователя (%1).</source>
        <translation>There is nowhere to keep setups: the user has no folder of their own (%1).</translation>
    </message>
    <message>
        <source>Имя набора «%1» не подходит: оно пустое, длиннее %2 знаков или содержит управляющие знаки.</source>
        <translation>The setup name &quot;%1&quot; cannot be used: it is empty, longer than %2 characters or holds control characters.</translation>
    </message>
    <message>
        <source>Набор «%1» уже есть.</source>
        <translation>A setup named &quot;%1&quot; exists already.</translation>
    </message>
    <message>
        <source>Набора «%1» нет.</source>
        <translation>There is no setup named &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось записать набор «%1» в папку %2.</source>
        <translation>Could not write the setup &quot;%1&quot; into the folder %2.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>файл больше %1 КБ: набор настроек не бывает таким большим</source>
        <translation>the file is larger than %1 KB: no setup is that large</translation>
    </message>
    <message>
        <source>%1: разрыв строки внутри значения</source>
        <translation>%1: a line break inside a value</translation>
    </message>
    <message>
        <source>%1: управляющий знак</source>
        <translation>%1: a control character</translation>
    </message>
    <message>
        <source>%1: это не раздел и не строка «ключ=значение»</source>
        <translation>%1: neither a section nor a &quot;key=value&quot; line</translation>
    </message>
    <message>
        <source>%1: раздел [%2] не задаётся на страницах программы</source>
        <translation>%1: the section [%2] is not set on the program&apos;s pages</translation>
    </message>
    <message>
        <source>%1: ключ %3 раздела [%2] не задаётся на страницах программы</source>
        <translation>%1: the key %3 of the section [%2] is not set on the program&apos;s pages</translation>
    </message>
    <message>
        <source>%1: ключ %3 раздела [%2] указан второй раз</source>
        <translation>%1: the key %3 of the section [%2] is given twice</translation>
    </message>
    <message>
        <source>%1: имя набора пустое, длиннее %2 знаков или содержит управляющие знаки</source>
        <translation>%1: the setup name is empty, longer than %2 characters or holds control characters</translation>
    </message>
    <message>
        <source>в файле нет ни одного параметра</source>
        <translation>the file holds no setting</translation>
    </message>
    <message>
        <source>Файл %1 не принят как набор настроек: %2.</source>
        <translation>The file %1 was not taken as a setup: %2.</translation>
    </message>
    <message>
        <source>это не обычный файл или его нет</source>
        <translation>it is not a regular file, or it does not exist</translation>
    </message>
</context>
<context>
    <name>SetupsDialog</name>
    <message>
        <source>Наборы настроек</source>
        <translation>Setups</translation>
    </message>
    <message>
        <source>Набор хранит значения параметров со страниц под своим именем. Справа — что изменит применение выбранного набора; изменения записывает кнопка «Записать».</source>
        <translation>A setup keeps the values of the pages&apos; settings under a name. On the right: what applying the chosen setup would change; the &quot;Save&quot; button writes the changes.</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>В окне</source>
        <translation>In the window</translation>
    </message>
    <message>
        <source>В наборе</source>
        <translation>In the setup</translation>
    </message>
    <message>
        <source>Сохранить текущие…</source>
        <translation>Save current…</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Переименовать…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Импорт…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Окно уже показывает значения этого набора.</source>
        <translation>The window already shows this setup&apos;s values.</translation>
    </message>
    <message>
        <source>Сохранить текущие значения</source>
        <translation>Save the current values</translation>
    </message>
    <message>
        <source>Имя нового набора (например, «Онлайн», «VR»):</source>
        <translation>Name of the new setup (for example &quot;Online&quot;, &quot;VR&quot;):</translation>
    </message>
    <message>
        <source>Набор «%1» уже есть. Заменить его текущими значениями окна?</source>
        <translation>A setup named &quot;%1&quot; exists already. Replace it with the window&apos;s current values?</translation>
    </message>
    <message>
        <source>Набор «%1» сохранён.</source>
        <translation>Setup &quot;%1&quot; saved.</translation>
    </message>
    <message>
        <source>Набор «%1» применён: изменено параметров — %2. Запишите их кнопкой «Записать».</source>
        <translation>Setup &quot;%1&quot; applied: %2 settings changed. Write them with the &quot;Save&quot; button.</translation>
    </message>
    <message>
        <source>Переименовать набор</source>
        <translation>Rename the setup</translation>
    </message>
    <message>
        <source>Новое имя набора «%1»:</source>
        <translation>New name of the setup &quot;%1&quot;:</translation>
    </message>
    <message>
        <source>Удалить набор «%1»?</source>
        <translation>Delete the setup &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Набор «%1» удалён.</source>
        <translation>Setup &quot;%1&quot; deleted.</translation>
    </message>
    <message>
        <source>Экспорт набора «%1»</source>
        <translation>Export the setup &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Наборы настроек (*.ini)</source>
        <translation>Setups (*.ini)</translation>
    </message>
    <message>
        <source>Набор «%1» записан в файл %2.</source>
        <translation>Setup &quot;%1&quot; written into the file %2.</translation>
    </message>
    <message>
        <source>Импорт набора настроек</source>
        <translation>Import a setup</translation>
    </message>
    <message>
        <source>Набор «%1» уже есть. Заменить его набором из файла?</source>
        <translation>A setup named &quot;%1&quot; exists already. Replace it with the setup from the file?</translation>
    </message>
    <message>
        <source>Набор «%1» добавлен из файла.</source>
        <translation>Setup &quot;%1&quot; added from the file.</translation>
    </message>
</context>
<context>
    <name>SoundPage</name>
    <message>
        <source>Звук включен.</source>
        <translation>Sound on.</translation>
    </message>
    <message>
        <source>Инвертировать стерео.</source>
        <translation>Reverse the stereo.</translation>
    </message>
    <message>
        <source>Встроенный в игру сетевой телефон включен.</source>
        <translation>The game&apos;s built-in voice chat is on.</translation>
    </message>
    <message>
        <source>Проигрывать музыку на взлёте.</source>
        <translation>Play music on take-off.</translation>
    </message>
    <message>
        <source>Проигрывать музыку в полёте.</source>
        <translation>Play music in flight.</translation>
    </message>
    <message>
        <source>Проигрывать музыку после падения.</source>
        <translation>Play music after a crash.</translation>
    </message>
    <message>
        <source>Проигрывать музыку в меню.</source>
        <translation>Play music in the menus.</translation>
    </message>
    <message>
        <source>Улучшенное качество звука. Вкл = 44100 Гц, Выкл=22050 Гц.</source>
        <translation>Better sound quality. On = 44100 Hz, Off = 22050 Hz.</translation>
    </message>
    <message>
        <source>Использовать аппаратное ускорение EAX.</source>
        <translation>Use EAX hardware acceleration.</translation>
    </message>
    <message>
        <source>Использовать потоковое аудио.</source>
        <translation>Use streamed audio.</translation>
    </message>
    <message>
        <source>Включить полнодуплексный режим аудио.</source>
        <translation>Turn on full-duplex audio.</translation>
    </message>
    <message>
        <source>Использовать EAX-акустику (отражения звука). </source>
        <translation>Use EAX acoustics (sound reflections). </translation>
    </message>
    <message>
        <source>Включить амплитудные эффекты.</source>
        <translation>Turn on volume effects.</translation>
    </message>
    <message>
        <source>Использовать внешний рендер для ЕАХ.</source>
        <translation>Use an external renderer for EAX.</translation>
    </message>
    <message>
        <source>Использовать AGC (Automatic Gain Control) для микрофона.</source>
        <translation>Use AGC (Automatic Gain Control) for the microphone.</translation>
    </message>
    <message>
        <source>PTT - &quot;Push To Talk&quot; – включать &quot;сетевой телефон&quot; на передачу нажатием кнопки.</source>
        <translation>PTT - &quot;Push To Talk&quot; – a key press makes the &quot;voice chat&quot; transmit.</translation>
    </message>
    <message>
        <source>Авто-активация микрофона голосом.</source>
        <translation>Voice-activated microphone.</translation>
    </message>
    <message>
        <source>Включить звуки щелчков радио.</source>
        <translation>Play radio clicks.</translation>
    </message>
    <message>
        <source>Принудительное включение эффектов EAX1.</source>
        <translation>Force the EAX1 effects on.</translation>
    </message>
    <message>
        <source>Громкость музыки</source>
        <translation>Music volume</translation>
    </message>
    <message>
        <source>Громкость объектов</source>
        <translation>Objects volume</translation>
    </message>
    <message>
        <source>ObjectVolume - Громкость объектов. Если у Вас проблемы со слышимостью ТС, то убавьте именно это значение.</source>
        <translation>ObjectVolume - the volume of objects. If you have trouble hearing voice chat, turn this value down.</translation>
    </message>
    <message>
        <source>Общая громкость</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>Громкость AI голоса</source>
        <translation>AI voice volume</translation>
    </message>
    <message>
        <source>Громкость радио</source>
        <translation>Radio volume</translation>
    </message>
    <message>
        <source>Акт.Уровень радио</source>
        <translation>Radio activation level</translation>
    </message>
    <message>
        <source>Громкость микрофона</source>
        <translation>Microphone volume</translation>
    </message>
    <message>
        <source>Ослабление сигнала</source>
        <translation>Signal attenuation</translation>
    </message>
    <message>
        <source>Тип используемых динамиков</source>
        <translation>Type of speakers</translation>
    </message>
    <message>
        <source>0 = по умолчанию</source>
        <translation>0 = default</translation>
    </message>
    <message>
        <source>1 = головные телефоны</source>
        <translation>1 = headphones</translation>
    </message>
    <message>
        <source>2 = настольные стереоколонки</source>
        <translation>2 = desktop stereo speakers</translation>
    </message>
    <message>
        <source>3 = квадрофонические колонки</source>
        <translation>3 = quadraphonic speakers</translation>
    </message>
    <message>
        <source>4 = система dolby-surround</source>
        <translation>4 = dolby surround system</translation>
    </message>
    <message>
        <source>Количество каналов воспроизведения звука</source>
        <translation>Number of sound playback channels</translation>
    </message>
    <message>
        <source>1 = 8 каналов</source>
        <translation>1 = 8 channels</translation>
    </message>
    <message>
        <source>2 = 16 каналов</source>
        <translation>2 = 16 channels</translation>
    </message>
    <message>
        <source>3 = 32 канала</source>
        <translation>3 = 32 channels</translation>
    </message>
    <message>
        <source>Пресет для звуковой карты</source>
        <translation>Sound card preset</translation>
    </message>
    <message>
        <source>0 = звук выключен</source>
        <translation>0 = sound off</translation>
    </message>
    <message>
        <source>1 = звук без аппаратного ускорения</source>
        <translation>1 = sound without hardware acceleration</translation>
    </message>
    <message>
        <source>2 = звуковая карта SB Live!</source>
        <translation>2 = SB Live! sound card</translation>
    </message>
    <message>
        <source>3 = звуковая карта Sensaura</source>
        <translation>3 = Sensaura sound card</translation>
    </message>
    <message>
        <source>4 = минимальные установки DirectX</source>
        <translation>4 = lowest DirectX settings</translation>
    </message>
    <message>
        <source>5 = максимальные установки DirectX</source>
        <translation>5 = highest DirectX settings</translation>
    </message>
    <message>
        <source>6 = безопасные установки DirectX</source>
        <translation>6 = safe DirectX settings</translation>
    </message>
    <message>
        <source>8 = настройки пользователя</source>
        <translation>8 = user settings</translation>
    </message>
    <message>
        <source>7 = только ЕАХ1 (встроенные звуковые карты)</source>
        <translation>7 = EAX1 only (on-board sound cards)</translation>
    </message>
    <message>
        <source>EAX – учитывать препятствия на пути звука.</source>
        <translation>EAX – use occlusions (objects in the way of the sound).</translation>
    </message>
</context>
<context>
    <name>StickMarker</name>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Подключите джойстик: здесь будет видна его ручка.</source>
        <translation>Connect a joystick to see its stick here.</translation>
    </message>
</context>
<context>
    <name>UserList</name>
    <message>
        <source>&quot;all.ini&quot; поврежден: не найдена строка [list].</source>
        <translation>&quot;all.ini&quot; is damaged: the line [list] is missing.</translation>
    </message>
    <message>
        <source>&quot;all.ini&quot; поврежден: не найдена строка [current].</source>
        <translation>&quot;all.ini&quot; is damaged: the line [current] is missing.</translation>
    </message>
    <message>
        <source>&quot;all.ini&quot; поврежден: в списке больше 100 пользователей.</source>
        <translation>&quot;all.ini&quot; is damaged: the list has more than 100 users.</translation>
    </message>
    <message>
        <source>&quot;all.ini&quot; поврежден: не указан номер активного пользователя.</source>
        <translation>&quot;all.ini&quot; is damaged: the active user&apos;s number is missing.</translation>
    </message>
    <message>
        <source>&quot;all.ini&quot; поврежден: нет пользователя с указанным номером.</source>
        <translation>&quot;all.ini&quot; is damaged: there is no user with that number.</translation>
    </message>
    <message>
        <source>&quot;all.ini&quot; поврежден: у активного пользователя нет имени.</source>
        <translation>&quot;all.ini&quot; is damaged: the active user has no name.</translation>
    </message>
</context>
<context>
    <name>VideoExtraPage</name>
    <message>
        <source>0 = Отсутствует</source>
        <translation>0 = None</translation>
    </message>
    <message>
        <source>1 = Низкое качество</source>
        <translation>1 = Low quality</translation>
    </message>
    <message>
        <source>2 = Высокое качество</source>
        <translation>2 = High quality</translation>
    </message>
    <message>
        <source>0 = Низкое</source>
        <translation>0 = Low</translation>
    </message>
    <message>
        <source>1 = Среднее</source>
        <translation>1 = Medium</translation>
    </message>
    <message>
        <source>2 = Высокое</source>
        <translation>2 = High</translation>
    </message>
    <message>
        <source>3 = Превосходное</source>
        <translation>3 = Perfect</translation>
    </message>
    <message>
        <source>Качество текстур.</source>
        <translation>Texture quality.</translation>
    </message>
    <message>
        <source>0 = Пониженное</source>
        <translation>0 = Reduced</translation>
    </message>
    <message>
        <source>1 = Нормальное</source>
        <translation>1 = Normal</translation>
    </message>
    <message>
        <source>MipMap фильтр (сглаживание).</source>
        <translation>MipMap filter (smoothing).</translation>
    </message>
    <message>
        <source>0 = нет</source>
        <translation>0 = none</translation>
    </message>
    <message>
        <source>1 = Bilinear (быстро)</source>
        <translation>1 = Bilinear (fast)</translation>
    </message>
    <message>
        <source>2 = Trilinear (нормально)</source>
        <translation>2 = Trilinear (normal)</translation>
    </message>
    <message>
        <source>3 = Anisotropic (анизотропия)</source>
        <translation>3 = Anisotropic</translation>
    </message>
    <message>
        <source>TexMipFilter - mipmapping – метод борьбы с мерцанием текстур, находящихся далеко от игрока, за счёт создания дополнительных, более мелких копий основной текстуры (мипов) и отображения их вместо неё.</source>
        <translation>TexMipFilter - mipmapping – a way to stop the shimmer of textures far from the player: smaller copies of the texture (mipmaps) are made and shown in its place.</translation>
    </message>
    <message>
        <source>Тип текстурной компрессии.</source>
        <translation>Texture compression type.</translation>
    </message>
    <message>
        <source>2 = S3TC (TexCompressARBExt д.б. включено!)</source>
        <translation>2 = S3TC (TexCompressARBExt must be on!)</translation>
    </message>
    <message>
        <source>TexCompress - позволяет использовать компрессированные текстуры, что снижает нагрузку.</source>
        <translation>TexCompress - allows compressed textures, which lowers the load.</translation>
    </message>
    <message>
        <source>Уровень отрисовки теней.</source>
        <translation>Shadow detail.</translation>
    </message>
    <message>
        <source>0 = Без теней</source>
        <translation>0 = No shadows</translation>
    </message>
    <message>
        <source>1 = Низкий уровень</source>
        <translation>1 = Low</translation>
    </message>
    <message>
        <source>2 = Высокий уровень</source>
        <translation>2 = High</translation>
    </message>
    <message>
        <source>&quot;Зеркальность объектов&quot; - отражения.</source>
        <translation>&quot;Specular objects&quot; - reflections.</translation>
    </message>
    <message>
        <source>2 = Среднее качество</source>
        <translation>2 = Medium quality</translation>
    </message>
    <message>
        <source>3 = Высокое качество</source>
        <translation>3 = High quality</translation>
    </message>
    <message>
        <source>&quot;Отраженный блеск&quot; - блики металла.</source>
        <translation>&quot;Specular light&quot; - glints on metal.</translation>
    </message>
    <message>
        <source>&quot;Диффузный свет&quot; - качество рассеянного света.</source>
        <translation>&quot;Diffuse light&quot; - quality of scattered light.</translation>
    </message>
    <message>
        <source>Уровень детальности 3D-моделей.</source>
        <translation>Detail of 3D models.</translation>
    </message>
    <message>
        <source>0 = Низкий уровень</source>
        <translation>0 = Low</translation>
    </message>
    <message>
        <source>1 = Средний уровень</source>
        <translation>1 = Medium</translation>
    </message>
    <message>
        <source>2 = Максимальный уровень</source>
        <translation>2 = Maximum</translation>
    </message>
    <message>
        <source>Дистанция видимости (близко/далеко).</source>
        <translation>Visibility distance (near/far).</translation>
    </message>
    <message>
        <source>0 = Минимально возможная</source>
        <translation>0 = Shortest possible</translation>
    </message>
    <message>
        <source>1 = Средняя</source>
        <translation>1 = Medium</translation>
    </message>
    <message>
        <source>2 = Большая</source>
        <translation>2 = Long</translation>
    </message>
    <message>
        <source>3 = Максимально возможная</source>
        <translation>3 = Longest possible</translation>
    </message>
    <message>
        <source>Уровень прорисовки облаков.</source>
        <translation>Cloud detail.</translation>
    </message>
    <message>
        <source>Уровень прорисовки леса.</source>
        <translation>Forest detail.</translation>
    </message>
    <message>
        <source>0 = Схематично, быстро</source>
        <translation>0 = Sketchy, fast</translation>
    </message>
    <message>
        <source>1 = Средне, без отдельных деревьев</source>
        <translation>1 = Medium, no single trees</translation>
    </message>
    <message>
        <source>2 = Качественно, единичные деревья</source>
        <translation>2 = Good, single trees</translation>
    </message>
    <message>
        <source>3 = Качественно, деревья детально</source>
        <translation>3 = Good, detailed trees</translation>
    </message>
    <message>
        <source>Уровень прорисовки воды.</source>
        <translation>Water detail.</translation>
    </message>
    <message>
        <source>0 = Быстро, без отражений берега.</source>
        <translation>0 = Fast, no shore reflections.</translation>
    </message>
    <message>
        <source>1 = Упрощенно, но с отражениями и тенями.</source>
        <translation>1 = Simple, with reflections and shadows.</translation>
    </message>
    <message>
        <source>2 = Средне, с отражениями и волной.</source>
        <translation>2 = Medium, with reflections and waves.</translation>
    </message>
    <message>
        <source>3 = Качественно, с шейдерами 3.0.</source>
        <translation>3 = Good, with shaders 3.0.</translation>
    </message>
    <message>
        <source>4 = Максимальное качество.</source>
        <translation>4 = Maximum quality.</translation>
    </message>
    <message>
        <source>Уровень прорисовки эффектов.</source>
        <translation>Effects detail.</translation>
    </message>
    <message>
        <source>0 = Быстро, эффекты без теней</source>
        <translation>0 = Fast, effects without shadows</translation>
    </message>
    <message>
        <source>1 = Средняя детализация </source>
        <translation>1 = Medium detail </translation>
    </message>
    <message>
        <source>2 = Максимально детально</source>
        <translation>2 = Maximum detail</translation>
    </message>
    <message>
        <source>Качество освещения ландшафта.</source>
        <translation>Landscape lighting quality.</translation>
    </message>
    <message>
        <source>Уровень детализации ландшафта.</source>
        <translation>Landscape detail.</translation>
    </message>
    <message>
        <source>0 = Низкий</source>
        <translation>0 = Low</translation>
    </message>
    <message>
        <source>1 = Средний</source>
        <translation>1 = Medium</translation>
    </message>
    <message>
        <source>2 = Высокий</source>
        <translation>2 = High</translation>
    </message>
    <message>
        <source>Точность геометрии ландшафта и линии берега.</source>
        <translation>Precision of the landscape and shore line.</translation>
    </message>
    <message>
        <source>0 = Низкая</source>
        <translation>0 = Low</translation>
    </message>
    <message>
        <source>2 = Высокая</source>
        <translation>2 = High</translation>
    </message>
    <message>
        <source>Качество текстур ландшафта.</source>
        <translation>Landscape texture quality.</translation>
    </message>
    <message>
        <source>Пресет для видеокарты.</source>
        <translation>Video card preset.</translation>
    </message>
    <message>
        <source>0 = Безопасные установки</source>
        <translation>0 = Safe settings</translation>
    </message>
    <message>
        <source>1 = Установки по умолчанию</source>
        <translation>1 = Default settings</translation>
    </message>
    <message>
        <source>2 = Максимальные установки</source>
        <translation>2 = Highest settings</translation>
    </message>
    <message>
        <source>10 = ATI Radeon 8500/7500 или ранний</source>
        <translation>10 = ATI Radeon 8500/7500 or older</translation>
    </message>
    <message>
        <source>17 = Настройки пользователя</source>
        <translation>17 = User settings</translation>
    </message>
</context>
<context>
    <name>VideoGeneralPage</name>
    <message>
        <source>Глубина цвета текстур и Z-буффера - 32 бит.</source>
        <translation>Texture and Z-buffer colour depth - 32 bits.</translation>
    </message>
    <message>
        <source>Включить стенсил-буфер. Необходим для &quot;превосходного&quot; режима.</source>
        <translation>Turn on the stencil buffer. Needed for the &quot;perfect&quot; mode.</translation>
    </message>
    <message>
        <source>Разрешить смену разрешений экрана в игре.</source>
        <translation>Allow the game to change the screen resolution.</translation>
    </message>
    <message>
        <source>Вкл. полноэкранный режим.</source>
        <translation>Full-screen mode.</translation>
    </message>
    <message>
        <source>Всё равно прорисовывать картинку, когда пользователь в другой задаче.</source>
        <translation>Keep drawing the picture while the user is in another task.</translation>
    </message>
    <message>
        <source>Разрешить изменять размер окна (для «оконного» режима).</source>
        <translation>Allow resizing the window (in windowed mode).</translation>
    </message>
    <message>
        <source>Разрешить кнопку закрытия окна (для «оконного» режима).</source>
        <translation>Allow the window&apos;s close button (in windowed mode).</translation>
    </message>
    <message>
        <source>Вкл. режим с геометрическими пропорциями экрана 4:3 (для 1280х1024 на ЖК).</source>
        <translation>Keep the 4:3 screen proportions (for 1280x1024 on LCD).</translation>
    </message>
    <message>
        <source>Включить использование трёхэкранного видео (???)</source>
        <translation>Use three-screen video.</translation>
    </message>
    <message>
        <source> РАЗРЕШЕНИЕ В ИГРЕ </source>
        <translation> GAME RESOLUTION </translation>
    </message>
    <message>
        <source>Цвет, бит на пиксел = </source>
        <translation>Colour, bits per pixel = </translation>
    </message>
    <message>
        <source>Размер экрана в игре: ширина (X) и высота (Y) в точках. Обычные размеры: %1.</source>
        <translation>The screen size in the game: width (X) and height (Y) in pixels. Common sizes: %1.</translation>
    </message>
    <message>
        <source>width: ширина экрана в игре, в точках. В списке: %1.
Обычные размеры: %2.</source>
        <translation>width: the screen&apos;s width in the game, in pixels. The list offers: %1.
Common sizes: %2.</translation>
    </message>
    <message>
        <source>height: высота экрана в игре, в точках. В списке: %1.
Обычные размеры: %2.</source>
        <translation>height: the screen&apos;s height in the game, in pixels. The list offers: %1.
Common sizes: %2.</translation>
    </message>
    <message>
        <source>Необычный размер</source>
        <translation>Unusual size</translation>
    </message>
    <message>
        <source>%1x%2 нет среди обычных размеров экрана (%3): проверьте ширину и высоту. Игра может не принять такой размер.</source>
        <translation>%1x%2 is none of the common screen sizes (%3): check the width and the height. The game may not accept such a size.</translation>
    </message>
    <message>
        <source>Ширина экрана в игре (X)</source>
        <translation>Game screen width (X)</translation>
    </message>
    <message>
        <source>Высота экрана в игре (Y)</source>
        <translation>Game screen height (Y)</translation>
    </message>
</context>
<context>
    <name>VideoMainPage</name>
    <message>
        <source>Использовать дизеринг (размытие). Сглаживает цветовые переходы в 16-битном цвете.</source>
        <translation>Use dithering. Smooths colour steps in 16-bit colour.</translation>
    </message>
    <message>
        <source>UseDither - добавление в картинку размытия, рекомендуется при использовании 16-битного цвета для сглаживания эффекта &quot;ступенчатых переходов&quot; оттенков цвета.</source>
        <translation>UseDither - adds dithering to the picture; advised with 16-bit colour to smooth out &quot;stepped&quot; colour shades.</translation>
    </message>
    <message>
        <source>Использовать Альфа-канал.</source>
        <translation>Use the alpha channel.</translation>
    </message>
    <message>
        <source>UseAlpha - включает поддержку текстур с альфа-каналом.</source>
        <translation>UseAlpha - turns on textures with an alpha channel.</translation>
    </message>
    <message>
        <source>Использовать индексирование цветов.</source>
        <translation>Use indexed colours.</translation>
    </message>
    <message>
        <source>UseIndex - включает поддержку текстур с индексированной палитрой. </source>
        <translation>UseIndex - turns on textures with an indexed palette. </translation>
    </message>
    <message>
        <source>Использовать полигоны со штриховкой.</source>
        <translation>Use stippled polygons.</translation>
    </message>
    <message>
        <source>PolygonStipple - эмуляция полупрозрачных теней при отсутствии работоспособного Стенсил-буфера.</source>
        <translation>PolygonStipple - imitates see-through shadows when there is no working stencil buffer.</translation>
    </message>
    <message>
        <source>Снижение качества спрайтовых объектов и эффектов.</source>
        <translation>Lower quality of sprite objects and effects.</translation>
    </message>
    <message>
        <source>UseClampedSprites - снижение качества спрайтовых объектов и эффектов, повышает производительность.</source>
        <translation>UseClampedSprites - lowers the quality of sprite objects and effects, raises the speed.</translation>
    </message>
    <message>
        <source>Включить отрисовку 3d-ландшафта треугольниками.</source>
        <translation>Draw the 3D landscape with triangles.</translation>
    </message>
    <message>
        <source>DrawLandByTriangles - отрисовка ландшафта при помощи простых треугольников.</source>
        <translation>DrawLandByTriangles - draws the landscape with plain triangles.</translation>
    </message>
    <message>
        <source>Использовать массивы вершин.</source>
        <translation>Use vertex arrays.</translation>
    </message>
    <message>
        <source>Использовать массивы вершин (расширение).</source>
        <translation>Use vertex arrays (extension).</translation>
    </message>
    <message>
        <source>UseVertexArrays - указывает драйверу на использование в расчетах геометрии массивов вершин.</source>
        <translation>UseVertexArrays - tells the driver to use vertex arrays for geometry.</translation>
    </message>
    <message>
        <source>Запретить расширения драйвера.</source>
        <translation>Forbid the driver&apos;s extensions.</translation>
    </message>
    <message>
        <source>DisableAPIExtensions - позволяет отключить все красоты в игре.</source>
        <translation>DisableAPIExtensions - turns off all the game&apos;s eye candy.</translation>
    </message>
    <message>
        <source>Использовать аппаратное мультитекстурирование.</source>
        <translation>Use hardware multitexturing.</translation>
    </message>
    <message>
        <source>Улучшенное комбинирование при наложении текстур.</source>
        <translation>Better combining when textures are laid over each other.</translation>
    </message>
    <message>
        <source>Использовать второй вершинный цвет (при отрисовке тумана и т.д.)</source>
        <translation>Use a secondary vertex colour (for fog etc.)</translation>
    </message>
    <message>
        <source>SecondaryColorExt - используется при отображении тумана и освещения.</source>
        <translation>SecondaryColorExt - used for fog and lighting.</translation>
    </message>
    <message>
        <source>VertexArrayExt - поддержка обработки геометрии при помощи массивов вершин.</source>
        <translation>VertexArrayExt - geometry handled with vertex arrays.</translation>
    </message>
    <message>
        <source>Использовать упр. отсечением (отсечение отображения объектов за пределами сцены).</source>
        <translation>Use clip hints (objects outside the scene are not drawn).</translation>
    </message>
    <message>
        <source>ClipHintExt - оптимизация обработки отсечения объектов за пределами отображаемой в камере сцены.</source>
        <translation>ClipHintExt - faster clipping of objects outside the scene the camera shows.</translation>
    </message>
    <message>
        <source>Использовать палитровые текстуры.</source>
        <translation>Use palette textures.</translation>
    </message>
    <message>
        <source>UsePaletteExt - использование древнего метода сжатия текстур до 8-bit.</source>
        <translation>UsePaletteExt - the ancient way of compressing textures to 8 bits.</translation>
    </message>
    <message>
        <source>Использовать анизотропную фильтрацию для текстур.</source>
        <translation>Use anisotropic texture filtering.</translation>
    </message>
    <message>
        <source>Использовать текстурную компрессию S3TC (тип компрессии см. на странице доп. настроек).</source>
        <translation>Use S3TC texture compression (its type is on the extra video page).</translation>
    </message>
    <message>
        <source>Улучшенное мультитекстурирование на основе четырёх текстур. Только для nVidia.</source>
        <translation>Better multitexturing with four textures. nVidia only.</translation>
    </message>
    <message>
        <source>Попиксельный расчет освещения или бамп-маппинга. Для всех видеокарт, держащих OpenGL 1.3.</source>
        <translation>Per-pixel lighting or bump mapping. For every video card with OpenGL 1.3.</translation>
    </message>
    <message>
        <source>Улучшенная прорисовка воды.  Только для nVidia</source>
        <translation>Better water. nVidia only.</translation>
    </message>
    <message>
        <source>Включить отражения на воде.</source>
        <translation>Turn on reflections on water.</translation>
    </message>
    <message>
        <source>Использовать nVidia-текстурные шейдеры.</source>
        <translation>Use nVidia texture shaders.</translation>
    </message>
    <message>
        <source>Использовать аппаратные шейдеры (должно быть включено для &quot;превосходного&quot; режима)</source>
        <translation>Use hardware shaders (must be on for the &quot;perfect&quot; mode)</translation>
    </message>
    <message>
        <source>Принудительное вкл. шейдеров v.1.0. Может помочь владельцам старых видеокарт (GF 5200-5700).</source>
        <translation>Force shaders v.1.0 on. May help owners of old video cards (GF 5200-5700).</translation>
    </message>
    <message>
        <source>Вкл. высокое разрешение текстур самолётов - 1024. (Выкл - 512)</source>
        <translation>High resolution aircraft textures - 1024. (Off - 512)</translation>
    </message>
    <message>
        <source>Вкл. высокое разрешение текстур ландшафта.</source>
        <translation>High resolution landscape textures.</translation>
    </message>
    <message>
        <source>&quot;динамический свет&quot; - точность/скорость изменения освещенности объектов и отражений при движении.</source>
        <translation>&quot;dynamic light&quot; - precision/speed of changes in the lighting of moving objects and reflections.</translation>
    </message>
    <message>
        <source> Настройки качества </source>
        <translation> Quality settings </translation>
    </message>
    <message>
        <source>Включение &quot;новых&quot;, более густых облаков (только для версии 4.00 и выше). Требует мощную видеокарту.</source>
        <translation>The &quot;new&quot;, thicker clouds (version 4.00 and later only). Needs a strong video card.</translation>
    </message>
</context>
<context>
    <name>WindowSearch</name>
    <message>
        <source>Найти параметр…</source>
        <translation>Find a setting…</translation>
    </message>
</context>
<context>
    <name>WindowStatusBar</name>
    <message>
        <source> Halvane версия 2.55A (21 июля 2006г)</source>
        <translation> Halvane version 2.55A (21 July 2006)</translation>
    </message>
    <message>
        <source> Контролируемых параметров: 124[+-]31</source>
        <translation> Settings handled: 124[+-]31</translation>
    </message>
    <message>
        <source>Conf.ini изменен</source>
        <translation>Conf.ini changed</translation>
    </message>
    <message>
        <source>Файл &quot;Conf.ini&quot; изменен на диске другой программой. «Записать» внесёт ваши изменения в файл, каким он стал, и сохранит изменения другой программы; спросит, только если вы и она изменили один и тот же ключ.</source>
        <translation>Another program changed &quot;Conf.ini&quot; on disk. &quot;Save&quot; applies your changes to the file as it is now and keeps the other program&apos;s; it asks only where you both changed the same key.</translation>
    </message>
    <message>
        <source>Esc — только в окне</source>
        <translation>Esc — in the window only</translation>
    </message>
    <message>
        <source>Без сервера X (сеанс Wayland) клавиша Escape завершает программу, только когда активно её окно.</source>
        <translation>Without an X server (a Wayland session) the Escape key ends the program only while its window is active.</translation>
    </message>
    <message>
        <source>Ctrl+M — изменённые</source>
        <translation>Ctrl+M — changed</translation>
    </message>
    <message>
        <source>Ctrl+M отмечает параметры, которые отличаются от &quot;Conf.ini&quot;</source>
        <translation>Ctrl+M marks the settings that differ from &quot;Conf.ini&quot;</translation>
    </message>
</context>
</TS>
