#ifndef CORE_APP_NXCMDLINEARGS_H
#define CORE_APP_NXCMDLINEARGS_H

#include <map>
#include <string>
#include <vector>

#include "core/enum/nxLogLevelEnum.h"
#include "core/numeric/nxDecimal.h"
#include "core/nxExport.h"
#include "core/text/nxDoubleValueWrapper.h"
#include "core/text/nxValueWrapper.h"
#include "core/thread/nxMutex.h"
#include "core/time/nxDateTime.h"

/// The process's command line and environment: read once at start-up, then asked by every component.
///
/// An option is a word that begins with a dash, followed by its value: `-name value`. A dash alone does not make the
/// next word an option: behind an option that waits for its value, a negative number is that value, so `-offset -5`
/// gives offset the value "-5", while `-x -y` gives x and y the empty value. A repeated option keeps the last value.
///
/// - Null: the typed getters give the null value for what is missing or does not parse.
/// - Errors: none are thrown or returned beside the documented results.
/// - Threads: every operation takes the object's mutex and copies what it returns. Call Initialise() once, from main,
///   before other threads ask. The process environment itself has no lock: while threads run, change it only through
///   SetEnvValue(), never through setenv or putenv.
/// - Fork: a child keeps what was read, whatever other threads of its parent were doing.
/// - Ownership: one object per process, never destroyed. It keeps the pointers given to Initialise(), for GetRawArgv()
///   and GetRawEnvp() alone, and copies everything else.
/// @code
/// int main(int, char** argv)
/// {
///     nxCmdLineArgs& args = nxCmdLineArgs::GetInstance();
///     args.Initialise(argv, environ);  // <unistd.h>
///     const nxDecimal price = args.GetArgValueAsDecimal("price");   // -price 12.50
///     const bool quiet = args.GetEnvValueAsBool(QRX_PASSIVE_MODE, false);
/// }
/// @endcode
class NX_CORE_API nxCmdLineArgs
{
public:
    /// The process's one reader, made on first use.
    static nxCmdLineArgs& GetInstance();

    /// Reads the command line and the environment. What was read before stays: a second call changes nothing of it.
    /// @param argv words up to the null entry, the first of them the command; null leaves the command line unread.
    /// @param envp entries "name=value" up to the null entry; an entry without "=" is skipped, a repeated name keeps
    ///             the last value. Null leaves the environment unread: GetEnvValue() then asks the system every time.
    void Initialise(char** argv, char** envp);

    /// The word that the program was started with; empty before Initialise() and when there was none.
    const std::string& GetCommand() const;

    /// Whether the option was given, with or without a value.
    bool IsArgDefined(const std::string& name) const;

    /// The option's value, or empty when the option is missing or has none.
    /// @param name without its dash; for an option written with two dashes, with the second one.
    std::string GetArgValue(const std::string& name) const;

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

    /// An environment variable's value, or empty when it is not set. Once Initialise() was given an environment, that
    /// copy answers and later changes by others are not seen; before, the system is asked.
    std::string GetEnvValue(const std::string& name) const;

    /// True for "TRUE" and "YES", false for "FALSE" and "NO", in any case; @p defaultValue for everything else, a
    /// missing variable included.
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

    /// Sets a variable in the process environment, for the children started later too, and in the copy read by
    /// Initialise(), be it before or after, so that GetEnvValue() answers with it. What GetRawEnvp() returned may not
    /// be looked at any more. The outcome is written to the log.
    /// @return false, with nothing changed, when the name is empty or holds "=" or NUL, when the value holds NUL, or
    ///         when the system refuses.
    bool SetEnvValue(const std::string& name, const std::string& value);

    /// Writes all options and the environment to the log, one record each, under the headings "Command Line Args:" and
    /// "Environment Variables:". Secrets are shown as "***":
    /// - the values of names that hold PASSWORD, PASSWD, PASSPHRASE, SECRET, TOKEN, CREDENTIAL, COOKIE, AUTHORIZATION or
    ///   an API, ACCESS or PRIVATE key, or end with the word PASS, PWD or AUTH, in any case; of "-password=value", which
    ///   is all name, what stands before the "=" is shown,
    /// - the name of an option that stands where such a name's value was expected, since the value may begin with a dash,
    /// - the password of an address, "scheme://user:password@host".
    ///
    /// A secret of any other name is shown: do not call it that, or do not dump.
    void Dump(const nxLogLevelEnum& level) const;

protected:
    nxCmdLineArgs() = default;
    ~nxCmdLineArgs() = default;
    nxCmdLineArgs(const nxCmdLineArgs&) = delete;
    nxCmdLineArgs& operator=(const nxCmdLineArgs&) = delete;

    /// Reads the command line; the caller holds the mutex.
    void _ReadArgs(char** argv);
    /// Reads the environment; the caller holds the mutex.
    void _ReadEnvs(char** envp);

private:
    static nxMutex& _GetInstanceMutex() { return GetInstance()._mutex; }

    bool _argsRead = false;
    bool _envsRead = false;
    std::string _command;
    std::map<std::string, std::string> _args;
    std::vector<std::string> _unprocessedArgs;
    std::map<std::string, std::string> _envs;
    char** _argv = nullptr;
    char** _envp = nullptr;
    // Guards all of the above. Nothing is logged while it is held: the log reads its settings through this class.
    mutable nxMutex _mutex;
};

#endif
