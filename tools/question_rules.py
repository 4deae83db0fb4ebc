# SPDX-FileCopyrightText: 2026 The Tessaly developers
# SPDX-License-Identifier: MIT

"""The bank's rules a machine can check, shared by check_questions.py and shuffle_letters.py.

Each check takes plain questions (RuleQuestion: where, level, question text, four answers, the
index 0-3 of the right one, topic and century when the source gives them) and appends faults as
(where, text). The heuristics are tuned on the shipped bank: a sound question passes them.
"""

import re

LETTERS = "ABCD"

# Words of a question that carry no meaning of their own (never a shared stem).
STOP_WORDS = set("""
как какой какая какое какие каком какую каким какого какой какою каких кто что чем чего чему чьё
чей чья чьим чьей где куда когда сколько почему зачем который которая которое которые которого
которой которым этот эта это эти этого этой этих тот та то те того той того там тут здесь ещё уже
был была было были быть есть его её их ему ей им он она оно они себя свой своя своё свои своего
своей своим свою также тоже только самый самая самое самые самого самой самым очень более менее
всех всего всей весь вся всё все каждый каждая каждого году года годы годах году лет называется
называют называли называлась назывался называлось называемый называемая зовут звали звать имя имени
город города городом городе написал написала написан написана написаны автор автора оперу оперы
роман романа картину картины фильм фильма снял поэму поэмы сочинил музыку стихотворение повесть
""".split())

# Number words: a set of answers that are all numbers is no repeat of another such set.
NUMBER_WORDS = set("""
ноль один одна одно два две три четыре пять шесть семь восемь девять десять одиннадцать двенадцать
тринадцать четырнадцать пятнадцать шестнадцать двадцать тридцать сорок пятьдесят шестьдесят сто
тысяча миллион
""".split())

# Prepositions an answer may start with ("В Париже", "На траве", "При Николае II").
PREPOSITIONS = {"в", "во", "на", "из", "изо", "с", "со", "при", "под", "у", "к", "ко", "о", "об",
                "от", "до", "за", "по", "для", "над", "перед", "через", "без", "про"}

# First names, so that "Иван Бунин" among "Бунин", "Куприн", "Горький" stands out. Listed in the
# nominative; _is_first_name also knows them in the other cases ("Павла Нахимова", "Льва Толстого").
FIRST_NAMES = set("""
александр алексей анатолий андрей андреян антон аркадий арсений архип афанасий аким борис вадим
валентин валерий василий венедикт вениамин викентий виктор виталий владимир владислав всеволод
вячеслав гавриил геннадий георгий герман глеб григорий даниил денис дмитрий евгений егор емельян
ефим иван игорь илья иннокентий иосиф ипполит кирилл климент константин кондратий корней кузьма
лазарь лев леонид леонтий марк матвей максим митрофан михаил мирон никита николай олег осип павел
пётр родион роман ростислав савва самуил святослав семён сергей спиридон станислав степан тарас
тимофей тигран фёдор федот феодосий феликс филипп эдуард эмануил юлий юрий яков ярослав арам карен
зураб отар резо тенгиз шота алишер низами
анна алла алёна анастасия белла валентина варвара вера галина дарья евгения евдокия екатерина
елена елизавета зинаида ирина катерина лариса людмила мария марина марфа надежда наталья нина нона
ольга прасковья светлана софья софия тамара татьяна агния
джордж джон джонни джеймс стивен стив ридли роберт альфред стэнли орсон билли билл бобби эрнест
уильям уилл джек чарльз чарли артур агата эдгар рэй айзек герберт томас том бенджамин авраам исаак
альберт майкл мэри мэттью питер пол ричард роджер сэмюэл уолт уэйн фрэнк генри джейн джеффри джим
джоан джозеф джонатан джоселин клайв кристофер ларри лоренс норман оливер оскар перси реджиналд
редьярд спенсер тим тобайас эдвин эдмунд эмили эндрю энди алан брэд грэм дуайт ивлин илон киану
клемент маргарет салман стирлинг харпер чак литл элвис
жюль жан жак жорж жозеф анри ален анатоль габриэль гастон гектор даниель дени клод морис огюст пьер
поль рене франсуа франсис шарль эдуар эжен эркюль фернан фредерик луи альбер мишель блез камиль
эмиль гюстав франс шарлотта
франц иоганн иоганнес георг йозеф вольфганг людвиг макс рихард вильгельм вальтер генрих генрик густав
конрад пауль фридрих клеменс эрнст эгон зигфрид зигберт гельмут герхарт маттиас норберт адольф
альбрехт игнац ханс адам ференц имре бьорн магнус оле эрик руал фритьоф нильс астрид
джакомо джузеппе гаэтано сандро рафаэль лудовико джованни франческо данте никколо антонио галилео
джоаккино амедео алессандро бенвенуто гульельмо клаудио леонардо марио марчелло отторино пьетро
ренцо руджеро ферруччо энрико катерино
франсиско пабло сальвадор жоан рикардо родриго хуан алонсо бартоломеу иниго фернандо
вацлав казимир томаш людвик ян новак
грегор эдвард клавдий андреас лайнус линус фердинанд базз нил салли эльдар олдос модест велимир
арчил симон феофан милий бенедикт мариус мариан деметриус эразм иероним стефан теодор давид
израэль голда индира эдит эдита тереза сесилия генриетта матильда
акира харуки хаяо такэси кэндзабуро кадзуо ясудзиро
карл лео леон фрэнсис иммануил джером цезарь дейви бен христофор оноре отто авдотья веселин кир
ниро бернард перл карел вилли тихо грант горди заха люк николас август антони тома хуго ли лукас
арон винсент васко роланд дирк алёша добрыня микула омар
""".split())

# Bynames that follow a ruler's name in place of a surname ("Карл Великий").
EPITHETS = set("""
великий великого великому грозный грозного мудрый мудрого красный гордый темный темного короткий
короткого благочестивый лысый святой блаженный блаженного мартелл
""".split())

WHO_MADE = re.compile(
    r"^(кто|какой (писатель|поэт|композитор|художник|режиссёр|скульптор|архитектор|драматург))"
    r"\b[^?]*(\b(написал|написала|автор|сочинил|снял|расписал|нарисовал)\b|\b(создал|построил|изваял)\b[^?]*«)",
    re.IGNORECASE)


def normal(text):
    return text.lower().replace("ё", "е")


def words(text):
    return re.findall(r"[0-9a-zа-я]+", normal(text))


def share_stem(a, b):
    """Whether two words have one root: a long common beginning, or the shorter whole but one."""
    if a.isdigit() or b.isdigit():
        return a == b
    short = min(len(a), len(b))
    if short < 4:
        return False
    common = 0
    while common < short and a[common] == b[common]:
        common += 1
    return common >= 5 or common == short


def meaningful(text):
    return [w for w in words(text) if w not in STOP_WORDS and len(w) >= 4]


class RuleQuestion:
    def __init__(self, where, level, text, answers, right, topic=None, century=None, known=None):
        self.where = where
        self.known = known  # the panel's median share of players who know it, percent
        self.level = level
        self.text = text  # str, spaces as spaces
        self.answers = answers  # four str
        self.right = right  # 0..3, or None when the right answer is not a valid number
        self.topic = topic
        self.century = century


def _odd_one(flags):
    """The index of the one answer whose flag differs from the other three, else None."""
    if sum(flags) == 1:
        return flags.index(True)
    if sum(flags) == 3:
        return flags.index(False)
    return None


# Case endings of first names ("Джону", "Павла", "Марией"), longest first.
_NAME_ENDINGS = ("ами", "ями", "ой", "ей", "ою", "ею", "ом", "ем", "ым", "им", "ам", "ям", "ах",
                 "ях", "а", "я", "у", "ю", "е", "ы", "и", "о")


def _name_forms(word):
    """The nominatives a word may be a case form of: "павла" gives "павел", "льва" "лев"."""
    forms = {word}
    for ending in _NAME_ENDINGS:
        stem = word[:-len(ending)]
        if not word.endswith(ending) or len(stem) < 2:
            continue
        forms.update(stem + end for end in ("", "а", "я", "й", "ь", "о"))
        if len(stem) >= 3 and stem[-2] == "ь":  # льв- > лев
            forms.add(stem[:-2] + "е" + stem[-1])
        elif len(stem) >= 3 and stem[-1] not in "аеиоуыэюяйь" and stem[-2] not in "аеиоуыэюяйь":
            forms.add(stem[:-1] + "е" + stem[-1])  # павл- > павел
    return forms


_FIRST_NAMES = {normal(name) for name in FIRST_NAMES}


def _is_first_name(word):
    """A first name in any case ("Джону Локку", "Павла Нахимова"), or a double one ("Жан-Пьер")."""
    head = normal(word).split("-")[0]
    return any(form in _FIRST_NAMES for form in _name_forms(head))


# Particles between a first name and a surname ("Леонардо да Винчи", "Отто фон Бисмарк").
NAME_PARTICLES = {"да", "де", "ди", "дель", "делла", "дю", "ван", "фон", "дер", "ла", "ле", "тер"}


def _has_first_name(answer):
    """Whether the answer names a person with a first name: "Иван Бунин", "Леонардо да Винчи",
    not "Пётр I", not a pair "Кирилл и Мефодий" (a pair is told apart by its "и")."""
    parts = answer.split()
    rest = [p for p in parts[1:] if p not in NAME_PARTICLES]
    return (len(rest) >= 1 and " и " not in answer and parts[0][:1].isupper()
            and rest[0][:1].isupper() and not re.fullmatch(r"[IVXLC]+", rest[0])
            and normal(rest[0]) not in EPITHETS
            and _is_first_name(parts[0]))


def _starts_with_preposition(answer):
    parts = answer.split()
    return len(parts) >= 2 and normal(parts[0]) in PREPOSITIONS


# (the form when present, when absent, the test, the advice)
FORMS = [
    ("with a first name", "without a first name", _has_first_name,
     "give all answers as surnames or all as full names"),
    ("in «»", "not in «»", lambda a: a.startswith("«"), "put all titles in «» or none"),
    ("with a preposition", "without a preposition", _starts_with_preposition,
     "give all answers the same preposition or none"),
]


def check_giveaways(q, faults):
    """Faults of one question that let a player guess without knowing."""
    if q.right is None:
        return
    right = q.answers[q.right]
    for present, absent, test, advice in FORMS:
        flags = [test(a) for a in q.answers]
        odd = _odd_one(flags)
        if odd is not None:
            faults.append((q.where, "answer %s '%s' is the only one %s; %s"
                           % (LETTERS[odd], q.answers[odd], present if flags[odd] else absent,
                              advice)))
    text_words = meaningful(q.text)
    sharing = [any(share_stem(tw, aw) for tw in text_words for aw in words(a)) for a in q.answers]
    if sharing == [i == q.right for i in range(4)]:
        shared = next(tw for tw in text_words for aw in words(right) if share_stem(tw, aw))
        faults.append((q.where, "the right answer '%s' is the only one sharing a root with the "
                       "question ('%s'); reword the question or the answers" % (right, shared)))
    others = [len(a) for i, a in enumerate(q.answers) if i != q.right]
    if len(right) >= 12 and len(right) >= 2 * max(others):
        faults.append((q.where, "the right answer '%s' is much longer than the others (%d "
                       "characters, the others at most %d); make them alike"
                       % (right, len(right), max(others))))


def _answer_set(q):
    return tuple(sorted(" ".join(words(a)) for a in q.answers))


def _key_stems(q):
    return meaningful(q.text)


def _roots(ws):
    """The words with one word kept of each root ("город", "городом" count once)."""
    out = []
    for w in ws:
        if not any(share_stem(w, v) for v in out):
            out.append(w)
    return out


def _same_words(a, b):
    """How many roots of question a are among those of question b."""
    return sum(1 for w in a if any(share_stem(w, v) for v in b))


def _contains(text, answer):
    """Whether every word of the answer stands in a text (long words by their root)."""
    tw = words(text)
    aw = words(answer)
    return any(len(w) >= 4 for w in aw) and all(
        any(share_stem(w, t) if len(w) >= 4 else w == t for t in tw) for w in aw)


def _all_numbers(answers):
    return all(w.isdigit() or w in NUMBER_WORDS for a in answers for w in a.split())


def check_duplicates(questions, faults):
    """Repeats across the bank: one answer set twice, the same fact asked twice or both ways."""
    first_with = {}
    for q in questions:
        key = _answer_set(q)
        if key in first_with and not _all_numbers(key):
            other = first_with[key]
            faults.append((q.where, "the same four answers as at %s; ask something else"
                           % other.where))
        first_with.setdefault(key, q)
    asked = [q for q in questions if q.right is not None]
    # The same right answer and most of the same key words: one fact asked twice.
    by_right = {}
    for q in asked:
        by_right.setdefault(normal(q.answers[q.right]), []).append(q)
    same = set()
    for group in by_right.values():
        stems = [_roots(_key_stems(q)) for q in group]
        for i in range(len(group)):
            for j in range(i):
                shared = _same_words(stems[i], stems[j])
                if shared >= 2 and 3 * shared >= 2 * min(len(stems[i]), len(stems[j])):
                    same.add((group[j].where, group[i].where))
                    faults.append((group[i].where, "asks the same as %s (same answer '%s', "
                                   "same key words); keep one"
                                   % (group[j].where, group[i].answers[group[i].right])))
    # Each question's right answer standing in another's text, both ways: one fact asked both
    # ways. Texts are found through the first four letters of their words.
    by_prefix = {}
    for k, q in enumerate(asked):
        for w in set(words(q.text)):
            by_prefix.setdefault(w[:4], set()).add(k)
    named_in = []  # for each question, the questions whose text holds its right answer
    for q in asked:
        long_words = [w for w in words(q.answers[q.right]) if len(w) >= 4]
        candidates = by_prefix.get(long_words[0][:4], set()) if long_words else set()
        named_in.append({k for k in candidates
                         if asked[k] is not q and _contains(asked[k].text, q.answers[q.right])})
    for i, q in enumerate(asked):
        for j in named_in[i]:
            p = asked[j]
            if j < i and i in named_in[j] and (p.where, q.where) not in same:
                faults.append((q.where, "answers %s and is answered by it ('%s' / '%s'); "
                               "keep one" % (p.where, q.answers[q.right], p.answers[p.right])))


def who_made(text):
    return WHO_MADE.search(text.strip()) is not None


def check_variety(levels, topics, faults, centuries):
    """Per level: topic shares, number of topics, "who made it" share; across the bank: centuries.

    levels: list of (number, where, questions); topics: all topic names; centuries: the range
    (first, last) that the bank should cover, e.g. (1, 21).
    """
    seen_centuries = set()
    for number, where, questions in levels:
        count = len(questions)
        if not count:
            continue
        per_topic = {}
        for q in questions:
            per_topic[q.topic] = per_topic.get(q.topic, 0) + 1
            if q.century is not None:
                seen_centuries.add(q.century)
        for topic in topics:
            if 4 * per_topic.get(topic, 0) > count:
                faults.append((where, "level %d: %d of %d questions are on %s, at most a quarter "
                               "may be" % (number, per_topic[topic], count, topic)))
        if len(per_topic) < 6:
            faults.append((where, "level %d has %d topic(s) (%s), at least 6 are wanted"
                           % (number, len(per_topic), ", ".join(sorted(per_topic)))))
        made = [q for q in questions if who_made(q.text)]
        if 10 * len(made) > count:
            faults.append((where, "level %d: %d of %d questions ask who wrote, painted, composed "
                           "or made a work (at most a tenth may): %s"
                           % (number, len(made), count, ", ".join(q.where for q in made))))
    missing = [c for c in range(centuries[0], centuries[1] + 1)
               if c != 0 and c not in seen_centuries]
    if missing:
        faults.append((levels[0][1] if levels else "bank",
                       "no question of these centuries: %s; the bank should cover every century "
                       "from the %s to the %s" % (", ".join(century_name(c) for c in missing),
                                             century_name(centuries[0]),
                                             century_name(centuries[1]))))


def century_name(c):
    return "%d%s" % (abs(c), " BC" if c < 0 else "")


def letter_spread_faults(rights):
    """What makes a level's sequence of right answers (0-3 each) look arranged, as texts."""
    out = []
    n = len(rights)
    if n < 8:
        return out
    steps = sum(1 for a, b in zip(rights, rights[1:]) if b == (a + 1) % 4)
    if 2 * steps > n - 1:
        out.append("the right answers cycle A, B, C, D (%d of %d steps go to the next letter); "
                   "run tools/shuffle_letters.py" % (steps, n - 1))
    run = longest = 1
    for a, b in zip(rights, rights[1:]):
        run = run + 1 if a == b else 1
        longest = max(longest, run)
    if longest >= 4:
        out.append("the same right letter %d times in a row; run tools/shuffle_letters.py"
                   % longest)
    return out


# The difficulty scale: for each level, the shares (in percent, whole numbers) of adult
# Russian-speaking players who know the answer without the options that place a question there.
# The bands meet halfway between the levels' nominal shares (97, 93, 88, 80, 70, 60, 50, 40, 32,
# 25, 20, 15, 11, 8, 5); see docs/questions.md for why the top five are set where readers'
# estimates can still tell them apart.
SHARE_BANDS = ((95, 100), (91, 94), (85, 90), (76, 84), (66, 75), (56, 65), (46, 55), (37, 45),
               (29, 36), (23, 28), (18, 22), (14, 17), (10, 13), (7, 9), (0, 6))


def level_of_share(share):
    """The level (1-15) whose band holds a share in percent."""
    for level, (low, high) in enumerate(SHARE_BANDS, start=1):
        if low <= share <= high:
            return level
    return len(SHARE_BANDS)


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def template(text):
    """A question's opening: its first three words, titles in «» and numbers as placeholders."""
    text = re.sub(r"«[^»]*»", " «» ", normal(text))
    ws = re.findall(r"[0-9a-zа-я«»]+", text)
    return " ".join("#" if w.isdigit() else w for w in ws[:3])


def check_calibration(levels, faults):
    """Per level: each question's median share inside its band (one band of slack either way),
    the level's shares below the level before it, and no opening used by more than three.

    levels: list of (number, where, questions) with each question's known share set."""
    previous = None
    for number, where, questions in levels:
        shares = [q.known for q in questions if q.known is not None]
        for q in questions:
            if q.known is None:
                continue
            placed = level_of_share(q.known)
            if abs(placed - number) > 1:
                low, high = SHARE_BANDS[number - 1]
                faults.append((q.where, "the panel's median %d%% belongs to level %d; level %d "
                               "takes %d%%-%d%% (one level either side at most)"
                               % (q.known, placed, number, low, high)))
        if shares:
            # Readers' figures gather at round numbers (5, 8, 10, 12, 15, 20 ...), so a level's
            # median is a coarse step: the mean must fall, and the median may not rise.
            middle = median(shares)
            mean = sum(shares) / len(shares)
            if previous is not None and (mean >= previous[2] or middle > previous[1]):
                faults.append((where, "level %d: its shares (mean %.1f%%, median %g%%) do not fall "
                               "below level %d's (mean %.1f%%, median %g%%)"
                               % (number, mean, middle, previous[0], previous[2], previous[1])))
            previous = (number, middle, mean)
        openings = {}
        for q in questions:
            openings.setdefault(template(q.text), []).append(q)
        for opening, same in openings.items():
            if len(same) > 3:
                faults.append((where, "level %d: %d questions open with '%s' (at most 3 may): %s"
                               % (number, len(same), opening, ", ".join(q.where for q in same))))
