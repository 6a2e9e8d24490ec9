// SPDX-License-Identifier: Apache-2.0
#ifndef CORE_APP_NXCMDLINEARGS_H
#define CORE_APP_NXCMDLINEARGS_H

#include <map>
#include <string>
#include <vector>

#include "core/enum/nxErrorEnum.h"
#include "core/enum/nxLogLevelEnum.h"
#include "core/numeric/nxDecimal.h"
#include "core/nxExport.h"
#include "core/text/nxDoubleValueWrapper.h"
#include "core/text/nxStringHelper.h"
#include "core/text/nxValueWrapper.h"
#include "core/thread/nxMutex.h"
#include "core/time/nxDateTime.h"

/// The process's command line and environment: read once at start-up, then asked by every component.
///
/// An option is a word that begins with a dash, followed by its value: `-name value`. A negative number after an option
/// is its value: `-offset -5` gives offset the value "-5". Any other word with a dash begins a new option: `-x -y`
/// gives x and y the empty value. A repeated option keeps the last value.
///
/// - Null: GetArgValueAs...() and GetEnvValueAs...() give the null value for what is missing or does not parse.
/// - Errors: GetArgValueExact() and GetEnvValueExact() say why there is no value. The other operations report none.
/// - Threads: every operation takes the object's mutex and, except GetCommand(), copies what it returns. Call
///   Initialise() once, from main, before other threads use the object. The process environment itself has no lock:
///   while threads run, change it only with SetEnvValue(), never with setenv or putenv.
/// - Fork: a child keeps what was read, whatever other threads of its parent were doing.
/// - Ownership: one object per process, never destroyed. It keeps the pointers given to Initialise() only for
///   GetRawArgv() and GetRawEnvp(), and copies everything else.
/// @code
/// int main(int, char** argv)
/// {
///     nxCmdLineArgs& args = nxCmdLineArgs::GetInstance();
///     args.Initialise(argv, environ);  // <unistd.h>
///     unsigned lots = 1;                                            // stays 1 without -lots
///     const nxErrorEnum error = args.GetArgValueExact("lots", lots);
///     if (!error.IsOK() && error != NX_ERR_NOT_FOUND)
///         return 2;                                                 // -lots 1x, -lots 5000000000
///     const nxDecimal price = args.GetArgValueAsDecimal("price");   // -price 12.50
///     const bool quiet = args.GetEnvValueAsBool(QRX_PASSIVE_MODE, false);
/// }
/// @endcode
class NX_CORE_API nxCmdLineArgs
{
public:
    /// The process's one reader, made on first use.
    static nxCmdLineArgs& GetInstance();

    /// Reads the command line and the environment, each of them only once: a later call does not change what was read.
    /// @param argv words up to the null entry, the first of them the command; null leaves the command line unread.
    /// @param envp entries "name=value" up to the null entry; an entry without "=" is skipped, a repeated name keeps
    ///             the last value. Null leaves the environment unread: GetEnvValue() then asks the system every time.
    void Initialise(char** argv, char** envp);

    /// The first word of the command line; empty before Initialise() and when there was none. The reference lasts as long
    /// as the process; a first Initialise() writes the text that it refers to.
    const std::string& GetCommand() const NX_NO_THREAD_SAFETY_ANALYSIS;  // the reference outlives the lock

    /// Whether the option was given, with or without a value.
    bool IsArgDefined(const std::string& name) const;

    /// The option's value, or empty when the option is missing or has none.
    /// @param name without its dash; an option that is written with two dashes keeps the second one.
    std::string GetArgValue(const std::string& name) const;

    /// Reads the option's value into any type that nxStringHelper::SetFromStringExact() reads: integers, doubles and
    /// decimals (with "." as decimal separator), wrappers, dates, times, enumerations, texts. A `bool` is one of the words
    /// TRUE, YES, FALSE and NO in any case. The name is without its dash.
    /// @return NX_ERR_NOT_FOUND when the option was not given, NX_ERR_OBJECT_IS_NULL when it was given without a value,
    ///         NX_ERR_INVALID_PARAMETER when the value is no text of that type, NX_ERR_VALUE_OUT_OF_RANGE when the type
    ///         cannot hold it; @p value is then untouched.
    template <class Value>
    [[nodiscard]] nxErrorEnum GetArgValueExact(const std::string& name, Value& value) const
    {
        std::string text;
        const nxErrorEnum error = _FindArgValue(name, text);
        return error.IsOK() ? _ReadExact(text, value) : error;
    }

    /// The option's value as a number with "." as decimal separator, or null.
    nxDecimal GetArgValueAsDecimal(const std::string& name) const;
    /// The option's value as a whole volume, or null. As with every integer read from text, a number beyond 32 bits
    /// wraps around.
    nxValueWrapper<unsigned int> GetArgValueAsVolume(const std::string& name) const;
    /// The option's value as a double with "." as decimal separator, or null.
    nxDoubleValueWrapper GetArgValueAsDoubleValue(const std::string& name) const;

    /// Copies all options, by name without its dash.
    void GetArgs(std::map<std::string, std::string>& args) const;
    /// Copies the environment as Initialise() read it; empty when it did not.
    void GetEnvs(std::map<std::string, std::string>& envs) const;
    /// Copies the words that are neither an option nor its value, in their order.
    void GetUnprocessedArgs(std::vector<std::string>& words) const;

    /// The argv given to Initialise(), or null.
    char** GetRawArgv() const;
    /// The envp given to Initialise(), or null.
    char** GetRawEnvp() const;

    /// An environment variable's value, or empty when it is not set. After Initialise() was given an environment, its
    /// copy answers, and changes that are not made by SetEnvValue() are not seen. Before, the system is asked.
    std::string GetEnvValue(const std::string& name) const;

    /// Reads a variable as GetArgValueExact() reads an option; see GetEnvValue() for where the variable comes from.
    /// @return NX_ERR_NOT_FOUND when the variable is not set, NX_ERR_OBJECT_IS_NULL when it is empty; otherwise as
    ///         GetArgValueExact(). @p value is then untouched.
    template <class Value>
    [[nodiscard]] nxErrorEnum GetEnvValueExact(const std::string& name, Value& value) const
    {
        std::string text;
        const nxErrorEnum error = _FindEnvValue(name, text);
        return error.IsOK() ? _ReadExact(text, value) : error;
    }

    /// True for "TRUE" and "YES", false for "FALSE" and "NO", in any case; @p defaultValue for everything else,
    /// including a missing variable.
    bool GetEnvValueAsBool(const std::string& name, bool defaultValue) const;
    /// True for "TRUE" and "YES" in any case, false for everything else.
    bool GetEnvValueAsBool(const std::string& name) const;

    /// The variable as a number with "." as decimal separator, or null.
    nxDecimal GetEnvValueAsDecimal(const std::string& name) const;
    /// The variable as a whole volume, or null; wraps around like GetArgValueAsVolume().
    nxValueWrapper<unsigned int> GetEnvValueAsVolume(const std::string& name) const;
    /// The variable as an unsigned 64-bit number, or null; a number beyond 64 bits wraps around.
    nxValueWrapper<unsigned long long> GetEnvValueAsUInteger64(const std::string& name) const;
    /// The variable as a double with "." as decimal separator, or null.
    nxDoubleValueWrapper GetEnvValueAsDoubleValue(const std::string& name) const;
    /// The variable as a time of day from six digits, "000000" to "235959", without a date; null for any other text.
    nxDateTime GetEnvValueAsHHMMSS(const std::string& name) const;

    /// Sets a variable in the process environment, which children started later inherit, and in the copy that
    /// Initialise() has read or reads later, so that GetEnvValue() returns it. The array that GetRawEnvp() returned is
    /// invalid afterwards. The outcome is written to the log.
    /// @return false, with nothing changed, when the name is empty or contains "=" or NUL, when the value contains NUL,
    ///         or when the system refuses.
    bool SetEnvValue(const std::string& name, const std::string& value);

    /// Writes all options and the environment to the log, one record each, under the headings "Command Line Args:" and
    /// "Environment Variables:". Secrets are shown as "***":
    /// - the values of names that contain PASSWORD, PASSWD, PASSPHRASE, SECRET, TOKEN, CREDENTIAL, COOKIE,
    ///   AUTHORIZATION or an API, ACCESS or PRIVATE key, or that end with the word PASS, PWD or AUTH, in any case; the
    ///   whole of "-password=value" is a name, of which the part before the "=" is shown,
    /// - the name of an option in the place of such a value, because the value may begin with a dash,
    /// - the password of an address, "scheme://user:password@host".
    ///
    /// A secret of any other name is shown. Give secrets one of these names, or do not dump.
    void Dump(const nxLogLevelEnum& level) const;

protected:
    nxCmdLineArgs() = default;
    ~nxCmdLineArgs() = default;
    nxCmdLineArgs(const nxCmdLineArgs&) = delete;
    nxCmdLineArgs& operator=(const nxCmdLineArgs&) = delete;

    /// Reads the command line.
    void _ReadArgs(char** argv) NX_REQUIRES(_mutex);
    /// Reads the environment.
    void _ReadEnvs(char** envp) NX_REQUIRES(_mutex);

private:
    static nxMutex& _GetInstanceMutex() { return GetInstance()._mutex; }

    // NX_ERR_NOT_FOUND for what is missing, NX_ERR_OBJECT_IS_NULL for an empty value.
    nxErrorEnum _FindArgValue(const std::string& name, std::string& text) const;
    nxErrorEnum _FindEnvValue(const std::string& name, std::string& text) const;

    static nxErrorEnum _ReadExact(const std::string& text, bool& value);
    template <class Value>
    static nxErrorEnum _ReadExact(const std::string& text, Value& value)
    {
        if constexpr (requires { nxStringHelper::SetFromStringExact(text, value); })
            return nxStringHelper::SetFromStringExact(text, value);
        else
            return nxStringHelper::SetFromStringExact(text, value, '.');
    }

    bool _argsRead NX_GUARDED_BY(_mutex) = false;
    bool _envsRead NX_GUARDED_BY(_mutex) = false;
    std::string _command NX_GUARDED_BY(_mutex);
    std::map<std::string, std::string> _args NX_GUARDED_BY(_mutex);
    std::vector<std::string> _unprocessedArgs NX_GUARDED_BY(_mutex);
    std::map<std::string, std::string> _envs NX_GUARDED_BY(_mutex);
    char** _argv NX_GUARDED_BY(_mutex) = nullptr;
    char** _envp NX_GUARDED_BY(_mutex) = nullptr;
    // Nothing is logged while it is held, because the log reads its settings through this class.
    mutable nxMutex _mutex;
};

#endif
