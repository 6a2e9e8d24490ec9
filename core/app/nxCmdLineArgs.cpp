// SPDX-License-Identifier: Apache-2.0
#include "core/app/nxCmdLineArgs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>

#include "core/app/inline/nxOptionType.h"
#include "core/app/internal/nxOptionWord.h"
#include "core/log/nxLogMacros.h"
#include "core/platform/nxEnvironment.h"
#include "core/text/nxPrintableText.h"
#include "core/text/nxStringHelper.h"
#include "core/thread/internal/nxForkMutex.h"
#include "core/thread/nxMutexGuard.h"

namespace
{
constexpr char sourceFile[] = "core/trunk/nxCmdLineArgs";

// The environment's array before SetEnvValue() changed it for the first time. The default order, because it is set once.
std::atomic<char**> firstEnvironment{nullptr};

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// Whether the environment can have a variable of this name.
bool IsVariableName(const std::string& name)
{
    return !name.empty() && name.find('=') == std::string::npos && !HasNul(name);
}

// For a wrapper that reads itself from text. A text that is not a number gives null.
template <class Value>
Value FromText(const std::string& text)
{
    Value value;
    static_cast<void>(value.SetFromString(text));
    return value;
}

nxErrorEnum FindIn(const std::map<std::string, std::string>& values, const std::string& name, std::string& text)
{
    const auto found = values.find(name);
    if (found == values.end())
        return nxErrorEnum(NX_ERR_NOT_FOUND);
    text = found->second;
    return text.empty() ? nxErrorEnum(NX_ERR_OBJECT_IS_NULL) : nxErrorEnum();
}

// Names of options that were found where a secret was expected: a secret that begins with a dash looks like an option.
// They are outside the object, because its members are part of the binary interface.
std::set<std::string>& PossibleSecrets([[maybe_unused]] const nxMutex& mutex) NX_REQUIRES(mutex)
{
    static std::set<std::string>& names = *new std::set<std::string>;
    return names;
}

bool IsSecret(const std::string& name)
{
    std::string words = "_" + name;
    nxStringHelper::ToUpper(words);
    std::replace(words.begin(), words.end(), '-', '_');
    for (const char* const part : {"PASSWORD", "PASSWD", "PASSPHRASE", "SECRET", "TOKEN", "CREDENTIAL", "COOKIE",
                                   "AUTHORIZATION", "API_KEY", "APIKEY", "ACCESS_KEY", "PRIVATE_KEY"})
        if (words.find(part) != std::string::npos)
            return true;
    // These count only as the last word, because a name may contain bypass or author. PWD is the current directory.
    words.resize(std::min(words.find('='), words.size()));
    return words.ends_with("_PASS") || words.ends_with("_AUTH") || (words.ends_with("_PWD") && name != "PWD");
}

// Hides the password of an address, "scheme://user:password@host". A password may contain any character but a space,
// so the last '@' ends it.
std::string WithoutPasswords(std::string text)
{
    for (std::size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 1))
    {
        const std::size_t user = at + 3;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", user), text.size());
        const std::size_t host = text.substr(0, end).rfind('@');
        const std::size_t password = text.find(':', user);
        if (host != std::string::npos && password < host)
            text.replace(password + 1, host - password - 1, "***");
    }
    return text;
}

// One entry as one line. Control bytes are hidden, because they could break the line or control a terminal. The name of
// a secret is shown up to an equals sign, because "-password=value" is read as a name.
std::string DumpLine(const std::string& name, const std::string& value, bool isNameHidden)
{
    const bool isSecret = IsSecret(name);
    const std::string shownName = isNameHidden ? "***" : name.substr(0, isSecret ? name.find('=') : std::string::npos);
    return nxPrintableText::GetEscaped(WithoutPasswords(shownName + " = " + (isSecret ? "***" : value)));
}

void LogEntries(const nxLogLevelEnum& level, const char* heading, const std::map<std::string, std::string>& entries,
                const std::set<std::string>& hiddenNames)
{
    NX_LOG_AT(level, sourceFile, __LINE__) << heading;
    for (const auto& [name, value] : entries)
        NX_LOG_AT(level, sourceFile, __LINE__) << DumpLine(name, value, hiddenNames.count(name) != 0);
}
}  // namespace

nxCmdLineArgs& nxCmdLineArgs::GetInstance()
{
    // Never destroyed, because threads and the destructors of other globals may ask while the process ends.
    static nxCmdLineArgs& instance = *new nxCmdLineArgs;
    static const bool survivesForks = nxForkMutex::Register<&_GetInstanceMutex>(nxForkHandlers::Rank::CommandLine);
    static_cast<void>(survivesForks);
    return instance;
}

namespace
{
// Made while the library is loaded. A child forked during a first use would wait for the guard of the static for ever.
[[maybe_unused]] const nxCmdLineArgs& argumentsMadeAtLoad = nxCmdLineArgs::GetInstance();
}  // namespace

void nxCmdLineArgs::Initialise(char** argv, char** envp)
{
    const nxMutexGuard guard(_mutex);
    if (!_argsRead && argv != nullptr)
        _ReadArgs(argv);
    if (!_envsRead && envp != nullptr)
        _ReadEnvs(envp);
}

void nxCmdLineArgs::_ReadArgs(char** argv)
{
    _argv = argv;
    _argsRead = true;
    if (*argv == nullptr)
        return;
    _command = *argv;

    std::string option;
    bool isPending = false;
    while (*++argv != nullptr)
    {
        const char* const word = *argv;
        const bool isValue = !nxIsOptionWord(word, isPending);
        if (isPending)
            _args[option] = isValue ? word : "";
        else if (isValue)
            _unprocessedArgs.emplace_back(word);
        if (isPending && !isValue && IsSecret(option) && option.find('=') == std::string::npos)
            PossibleSecrets(_mutex).insert(word + 1);
        isPending = !isValue;
        if (isPending)
            option = word + 1;
    }
    if (isPending)
        _args[option].clear();
}

void nxCmdLineArgs::_ReadEnvs(char** envp)
{
    _envp = envp;
    _envsRead = true;
    // Setting a variable made a new array. The one that main was given is out of date or freed.
    if (envp == firstEnvironment.load())
        envp = nxEnvironment::GetArray();
    for (; *envp != nullptr; ++envp)
        if (const char* const separator = std::strchr(*envp, '='); separator != nullptr)
            _envs[std::string(static_cast<const char*>(*envp), separator)] = separator + 1;
}

const std::string& nxCmdLineArgs::GetCommand() const
{
    const nxMutexGuard guard(_mutex);
    return _command;  // written once, before the first call that returns a reference to its text
}

char** nxCmdLineArgs::GetRawArgv() const
{
    const nxMutexGuard guard(_mutex);
    return _argv;
}

char** nxCmdLineArgs::GetRawEnvp() const
{
    const nxMutexGuard guard(_mutex);
    return _envp;
}

bool nxCmdLineArgs::IsArgDefined(const std::string& name) const
{
    const nxMutexGuard guard(_mutex);
    return _args.count(name) != 0;
}

std::string nxCmdLineArgs::GetArgValue(const std::string& name) const
{
    std::string value;
    static_cast<void>(_FindArgValue(name, value));  // missing and empty are the same here
    return value;
}

nxDecimal nxCmdLineArgs::GetArgValueAsDecimal(const std::string& name) const
{
    return nxDecimal(GetArgValue(name), '.');
}

nxValueWrapper<unsigned int> nxCmdLineArgs::GetArgValueAsVolume(const std::string& name) const
{
    return FromText<nxValueWrapper<unsigned int>>(GetArgValue(name));
}

nxDoubleValueWrapper nxCmdLineArgs::GetArgValueAsDoubleValue(const std::string& name) const
{
    return FromText<nxDoubleValueWrapper>(GetArgValue(name));
}

void nxCmdLineArgs::GetArgs(std::map<std::string, std::string>& args) const
{
    const nxMutexGuard guard(_mutex);
    args = _args;
}

void nxCmdLineArgs::GetEnvs(std::map<std::string, std::string>& envs) const
{
    const nxMutexGuard guard(_mutex);
    envs = _envs;
}

void nxCmdLineArgs::GetUnprocessedArgs(std::vector<std::string>& words) const
{
    const nxMutexGuard guard(_mutex);
    words = _unprocessedArgs;
}

nxErrorEnum nxCmdLineArgs::_FindArgValue(const std::string& name, std::string& text) const
{
    const nxMutexGuard guard(_mutex);
    return FindIn(_args, name, text);
}

nxErrorEnum nxCmdLineArgs::_FindEnvValue(const std::string& name, std::string& text) const
{
    const nxMutexGuard guard(_mutex);
    if (_envsRead)
        return FindIn(_envs, name, text);
    if (!IsVariableName(name) || !nxEnvironment::Find(name, text))
        return nxErrorEnum(NX_ERR_NOT_FOUND);
    return text.empty() ? nxErrorEnum(NX_ERR_OBJECT_IS_NULL) : nxErrorEnum();
}

nxErrorEnum nxCmdLineArgs::_ReadExact(const std::string& text, bool& value)
{
    return nxOptionReader::ReadFlag(text, value);
}

std::string nxCmdLineArgs::GetEnvValue(const std::string& name) const
{
    std::string value;
    static_cast<void>(_FindEnvValue(name, value));  // missing and empty are the same here
    return value;
}

bool nxCmdLineArgs::GetEnvValueAsBool(const std::string& name, bool defaultValue) const
{
    bool value = defaultValue;
    static_cast<void>(GetEnvValueExact(name, value));  // every other text leaves the default
    return value;
}

bool nxCmdLineArgs::GetEnvValueAsBool(const std::string& name) const { return GetEnvValueAsBool(name, false); }

nxDecimal nxCmdLineArgs::GetEnvValueAsDecimal(const std::string& name) const
{
    return nxDecimal(GetEnvValue(name), '.');
}

nxValueWrapper<unsigned int> nxCmdLineArgs::GetEnvValueAsVolume(const std::string& name) const
{
    return FromText<nxValueWrapper<unsigned int>>(GetEnvValue(name));
}

nxValueWrapper<unsigned long long> nxCmdLineArgs::GetEnvValueAsUInteger64(const std::string& name) const
{
    return FromText<nxValueWrapper<unsigned long long>>(GetEnvValue(name));
}

nxDoubleValueWrapper nxCmdLineArgs::GetEnvValueAsDoubleValue(const std::string& name) const
{
    return FromText<nxDoubleValueWrapper>(GetEnvValue(name));
}

nxDateTime nxCmdLineArgs::GetEnvValueAsHHMMSS(const std::string& name) const
{
    const std::string text = GetEnvValue(name);
    if (text.size() != 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return nxDateTime();
    const auto field = [&text](std::size_t at)
    { return static_cast<unsigned>((text[at] - '0') * 10 + (text[at + 1] - '0')); };
    return nxDateTime(field(0), field(2), field(4));
}

bool nxCmdLineArgs::SetEnvValue(const std::string& name, const std::string& value)
{
    bool isSet = IsVariableName(name) && !HasNul(value);
    if (isSet)
    {
        const nxMutexGuard guard(_mutex);
        char** const before = nxEnvironment::GetArray();
        isSet = nxEnvironment::Set(name, value);
        if (isSet && firstEnvironment.load() == nullptr)
            firstEnvironment.store(before);
        if (isSet && _envsRead)
            _envs[name] = value;
    }
    if (isSet)
        NX_LOG_AT(NX_LOG_LEVEL_INFO, sourceFile, __LINE__) << "Successfully changed environment variable.";
    else
        NX_LOG_AT(NX_LOG_LEVEL_ERROR, sourceFile, __LINE__) << "Failed to change environment variable.";
    return isSet;
}

void nxCmdLineArgs::Dump(const nxLogLevelEnum& level) const
{
    std::map<std::string, std::string> args;
    std::map<std::string, std::string> envs;
    std::set<std::string> hiddenNames;
    {
        const nxMutexGuard guard(_mutex);
        args = _args;
        envs = _envs;
        hiddenNames = PossibleSecrets(_mutex);
    }
    LogEntries(level, "Command Line Args:", args, hiddenNames);
    LogEntries(level, "Environment Variables:", envs, {});
}
