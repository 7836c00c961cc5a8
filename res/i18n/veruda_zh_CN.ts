<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AppTexts</name>
    <message>
        <source>VerUda</source>
        <comment>128</comment>
        <translation>VerUda</translation>
    </message>
    <message>
        <source>Failure to create a process snapshot!</source>
        <comment>31136</comment>
        <translation>创建进程快照失败！</translation>
    </message>
    <message>
        <source>There is no first process!</source>
        <comment>31137</comment>
        <translation>找不到第一个进程！</translation>
    </message>
    <message>
        <source>Has the VeRuda process already been in place?</source>
        <comment>31138</comment>
        <translation>VeRuda 进程已在运行，是否结束该进程？</translation>
    </message>
    <message>
        <source>Read the communication parameter Settings failure!</source>
        <comment>31140</comment>
        <translation>读取通信参数设置失败！</translation>
    </message>
    <message>
        <source>No grammar files are found!</source>
        <comment>31141</comment>
        <translation>未找到语法文件！</translation>
    </message>
    <message>
        <source>Open the VEK failure and automatically switch to the offline mode!</source>
        <comment>31108</comment>
        <translation>打开 VEK 失败，已自动切换到离线模式！</translation>
    </message>
    <message>
        <source>Save failure!</source>
        <comment>31132</comment>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Tip: you have to restart the application after the language to switch the language.</source>
        <comment>31210</comment>
        <translation>提示：切换语言后需要重新启动应用程序才能生效。</translation>
    </message>
    <message>
        <source>Output window</source>
        <comment>31110</comment>
        <translation>输出窗口</translation>
    </message>
    <message>
        <source>Motor Position</source>
        <comment>31112</comment>
        <translation>电机位置</translation>
    </message>
    <message>
        <source>Terminal</source>
        <comment>31114</comment>
        <translation>终端</translation>
    </message>
    <message>
        <source>Motor Status</source>
        <comment>31116</comment>
        <translation>电机状态</translation>
    </message>
    <message>
        <source>Program List</source>
        <comment>31118</comment>
        <translation>程序列表</translation>
    </message>
    <message>
        <source>Motor control</source>
        <comment>31120</comment>
        <translation>电机控制</translation>
    </message>
    <message>
        <source>Plot</source>
        <comment>31122</comment>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Gantry Double Drive</source>
        <comment>31223</comment>
        <translation>龙门双驱</translation>
    </message>
    <message>
        <source>Communication</source>
        <comment>32794</comment>
        <translation>通信设置</translation>
    </message>
    <message>
        <source>Terminal</source>
        <comment>32790</comment>
        <translation>终端</translation>
    </message>
    <message>
        <source>Plot</source>
        <comment>32804</comment>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Upload/Download</source>
        <comment>32850</comment>
        <translation>上传/下载</translation>
    </message>
    <message>
        <source>Debug Log</source>
        <comment>33460</comment>
        <translation>调试日志</translation>
    </message>
    <message>
        <source>I Variable Query/Settings</source>
        <comment>33401</comment>
        <translation>I 变量查询/设置</translation>
    </message>
    <message>
        <source>M  Variable Query/Settings</source>
        <comment>33402</comment>
        <translation>M 变量查询/设置</translation>
    </message>
    <message>
        <source>JOG</source>
        <comment>32801</comment>
        <translation>点动</translation>
    </message>
    <message>
        <source>Save To FLASH</source>
        <comment>33408</comment>
        <translation>保存到 FLASH</translation>
    </message>
    <message>
        <source>Language</source>
        <comment>33422</comment>
        <translation>语言</translation>
    </message>
    <message>
        <source>Chinese</source>
        <comment>33436</comment>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <comment>33437</comment>
        <translation>英文</translation>
    </message>
    <message>
        <source>About</source>
        <comment>57664</comment>
        <translation>关于</translation>
    </message>
    <message>
        <source>Basic User Interface</source>
        <comment>32841</comment>
        <translation>基础用户界面</translation>
    </message>
    <message>
        <source>Advance User Interface</source>
        <comment>32847</comment>
        <translation>高级用户界面</translation>
    </message>
    <message>
        <source>Motor Status</source>
        <comment>32792</comment>
        <translation>电机状态</translation>
    </message>
    <message>
        <source>Motor Settings</source>
        <comment>32805</comment>
        <translation>电机设置</translation>
    </message>
    <message>
        <source>Motor Position</source>
        <comment>32799</comment>
        <translation>电机位置</translation>
    </message>
    <message>
        <source>Motor Coordinate Setting</source>
        <comment>33409</comment>
        <translation>电机坐标系设置</translation>
    </message>
    <message>
        <source>Gantry Double Drive</source>
        <comment>33441</comment>
        <translation>龙门双驱</translation>
    </message>
    <message>
        <source>Move Test</source>
        <comment>33404</comment>
        <translation>运动测试</translation>
    </message>
    <message>
        <source>Galvanometer</source>
        <comment>32814</comment>
        <translation>振镜</translation>
    </message>
    <message>
        <source>Calculators</source>
        <comment>32836</comment>
        <translation>计算器</translation>
    </message>
    <message>
        <source>Galvanometer Calibration Analysis</source>
        <comment>33438</comment>
        <translation>振镜校正分析</translation>
    </message>
    <message>
        <source>Common Laser Control</source>
        <comment>32796</comment>
        <translation>普通激光控制</translation>
    </message>
    <message>
        <source>MOPA Fiber Laser Control</source>
        <comment>32798</comment>
        <translation>MOPA 光纤激光控制</translation>
    </message>
    <message>
        <source>I/O Input Status</source>
        <comment>32802</comment>
        <translation>I/O 输入状态</translation>
    </message>
    <message>
        <source>I/O Output Control</source>
        <comment>33400</comment>
        <translation>I/O 输出控制</translation>
    </message>
    <message>
        <source>Analog Voltage Input</source>
        <comment>33439</comment>
        <translation>模拟电压输入</translation>
    </message>
    <message>
        <source>Analog Voltage Output</source>
        <comment>33440</comment>
        <translation>模拟电压输出</translation>
    </message>
    <message>
        <source>Light Control</source>
        <comment>33452</comment>
        <translation>光源控制</translation>
    </message>
    <message>
        <source>Capacitance frequency</source>
        <comment>33455</comment>
        <translation>电容频率</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>32810</comment>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>57603</comment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Compile</source>
        <comment>32797</comment>
        <translation>编译</translation>
    </message>
    <message>
        <source>PLC Download</source>
        <comment>32809</comment>
        <translation>PLC 下载</translation>
    </message>
    <message>
        <source>Path setting</source>
        <comment>33416</comment>
        <translation>路径设置</translation>
    </message>
    <message>
        <source>Motion Program Download</source>
        <comment>32832</comment>
        <translation>运动程序下载</translation>
    </message>
    <message>
        <source>Interference Test</source>
        <comment>32851</comment>
        <translation>干涉测试</translation>
    </message>
    <message>
        <source>Vek Test</source>
        <comment>33415</comment>
        <translation>Vek 测试</translation>
    </message>
    <message>
        <source>CNCanalyse</source>
        <comment>33454</comment>
        <translation>CNC 分析</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>57665</comment>
        <translation>退出</translation>
    </message>
    <message>
        <source>Galvanometer Correction</source>
        <comment>33453</comment>
        <translation>振镜校正</translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>33456</comment>
        <translation>上传</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>33457</comment>
        <translation>下载</translation>
    </message>
    <message>
        <source>Windows</source>
        <comment>131</comment>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <comment>221</comment>
        <translation>状态栏</translation>
    </message>
    <message>
        <source>Office 2007 (BilueStyle)(&amp;B)</source>
        <comment>215</comment>
        <translation>Office 2007 (蓝色样式)(&amp;B)</translation>
    </message>
    <message>
        <source>Office 2007 (BackStyle)(&amp;L)</source>
        <comment>216</comment>
        <translation>Office 2007 (黑色样式)(&amp;L)</translation>
    </message>
    <message>
        <source>Office 2007 (SilverStyle)(&amp;S)</source>
        <comment>217</comment>
        <translation>Office 2007 (银色样式)(&amp;S)</translation>
    </message>
    <message>
        <source>Office 2007 (AquqStyle)(&amp;A)</source>
        <comment>218</comment>
        <translation>Office 2007 (水绿色样式)(&amp;A)</translation>
    </message>
    <message>
        <source>Windows 7(&amp;D)</source>
        <comment>219</comment>
        <translation>Windows 7(&amp;D)</translation>
    </message>
    <message>
        <source>Customize Ribbon</source>
        <comment>220</comment>
        <translation>自定义功能区</translation>
    </message>
    <message>
        <source>Saved to FLASH.</source>
        <comment>61840</comment>
        <translation>已保存到 FLASH。</translation>
    </message>
    <message>
        <source>Save to FLASH failed.</source>
        <comment>61841</comment>
        <translation>保存到 FLASH 失败。</translation>
    </message>
    <message>
        <source>The language could not be saved in %1: the choice holds until the application ends.</source>
        <comment>61842</comment>
        <translation>无法将语言保存到 %1：此选择仅在本次运行期间有效。</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About VerUda</source>
        <translation>关于 VerUda</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CAboutDlgLogic</name>
    <message>
        <source>None VerSion Supprot</source>
        <translation>不支持版本信息</translation>
    </message>
</context>
<context>
    <name>CCommParasSetDlg</name>
    <message>
        <source>Communication Setting</source>
        <translation>通信设置</translation>
    </message>
    <message>
        <source>Connect Test</source>
        <translation>连接测试</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Parameter:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Note:
1. For serial port communication type, use parameter format: &quot;115200,N,8,1&quot; (Baud rate/Parity/Data bits/Stop bits);
2. For network communication type, use parameter format: Parameter(IP): &quot;192.6.6.6&quot;; Port: 5000.</source>
        <translation>注意：
1. 串口通信方式的参数格式为：&quot;115200,N,8,1&quot;（波特率/校验位/数据位/停止位）；
2. 网络通信方式的参数格式为：参数(IP)：&quot;192.6.6.6&quot;；端口：5000。</translation>
    </message>
</context>
<context>
    <name>CCommParasSetDlgLogic</name>
    <message>
        <source>Please enter an unsigned integer.</source>
        <translation>请输入一个无符号整数。</translation>
    </message>
</context>
<context>
    <name>CommTexts</name>
    <message>
        <source>Communication is not held!</source>
        <comment>31028</comment>
        <translation>无法建立通信！</translation>
    </message>
    <message>
        <source>Communication parameter error, switched to offline mode!</source>
        <comment>31029</comment>
        <translation>通信参数错误，已切换到离线模式！</translation>
    </message>
    <message>
        <source>No existence or occupied use!</source>
        <comment>31030</comment>
        <translation>端口不存在或已被占用！</translation>
    </message>
    <message>
        <source>Normal communication!</source>
        <comment>31031</comment>
        <translation>通信正常！</translation>
    </message>
    <message>
        <source>Communication exception!</source>
        <comment>31032</comment>
        <translation>通信异常！</translation>
    </message>
    <message>
        <source>Test Result</source>
        <comment>57362</comment>
        <translation>测试结果</translation>
    </message>
    <message>
        <source>Host %1 does not answer ping.</source>
        <comment>61800</comment>
        <translation>主机 %1 不响应 ping。</translation>
    </message>
    <message>
        <source>Host %1 answers ping, nothing listens on port %2.</source>
        <comment>61801</comment>
        <translation>主机 %1 响应 ping，但端口 %2 上没有监听。</translation>
    </message>
    <message>
        <source>Nothing listens on %1.</source>
        <comment>61802</comment>
        <translation>%1 上没有监听。</translation>
    </message>
</context>
<context>
    <name>LinkHealthTexts</name>
    <message>
        <source>Controller connected</source>
        <comment>39501</comment>
        <translation>控制器已连接</translation>
    </message>
    <message>
        <source>Controller not answering</source>
        <comment>39502</comment>
        <translation>控制器无应答</translation>
    </message>
    <message>
        <source>Reconnecting to the controller...</source>
        <comment>39503</comment>
        <translation>正在重新连接控制器...</translation>
    </message>
    <message>
        <source>Offline</source>
        <comment>39504</comment>
        <translation>离线</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <comment>39505</comment>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>Last reply from the controller: %1</source>
        <comment>39506</comment>
        <translation>控制器最后一次应答：%1</translation>
    </message>
    <message>
        <source>No reply from the controller yet</source>
        <comment>39507</comment>
        <translation>尚未收到控制器应答</translation>
    </message>
    <message>
        <source>%1  Link: %2</source>
        <comment>39508</comment>
        <translation>%1  连接：%2</translation>
    </message>
    <message>
        <source>%1  Reconnected to the controller; nothing was resent and no motion resumed</source>
        <comment>39509</comment>
        <translation>%1  已重新连接控制器；未重发任何命令，也未恢复任何运动</translation>
    </message>
</context>
<context>
    <name>TerminalTexts</name>
    <message>
        <source>Welcome to use Halvoran Intelligent motion controller connection Success!</source>
        <comment>31025</comment>
        <translation>欢迎使用 Halvoran 智能运动控制器，连接成功！</translation>
    </message>
    <message>
        <source>Welcome to use Halvoran Intelligent motion controller connection Failure!</source>
        <comment>31026</comment>
        <translation>欢迎使用 Halvoran 智能运动控制器，连接失败！</translation>
    </message>
    <message>
        <source>Copy all data</source>
        <comment>224</comment>
        <translation>复制全部数据</translation>
    </message>
    <message>
        <source>Copy current row data</source>
        <comment>222</comment>
        <translation>复制当前行数据</translation>
    </message>
    <message>
        <source>Clear screen</source>
        <comment>33410</comment>
        <translation>清屏</translation>
    </message>
    <message>
        <source>Not sent: the controller is not answering. It will not be sent on reconnection.</source>
        <comment>39520</comment>
        <translation>未发送：控制器无应答。重新连接后也不会发送。</translation>
    </message>
</context>
<context>
    <name>Ribbon</name>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Galvanometer</source>
        <translation>振镜</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>激光</translation>
    </message>
    <message>
        <source>I/O</source>
        <translation>I/O</translation>
    </message>
    <message>
        <source>Advanced operations</source>
        <translation>高级操作</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Height Adjuster</source>
        <translation>调高器</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>数字量</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>模拟量</translation>
    </message>
    <message>
        <source>PLC</source>
        <translation>PLC</translation>
    </message>
    <message>
        <source>Motion Program</source>
        <translation>运动程序</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
</context>
<context>
    <name>CRibbonCustomizeDlg</name>
    <message>
        <source>Customize Ribbon</source>
        <translation>自定义功能区</translation>
    </message>
    <message>
        <source>Buttons shown on the ribbon:</source>
        <translation>功能区上显示的按钮：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>VariableTexts</name>
    <message>
        <source>Variable Query/Settings</source>
        <comment>1419</comment>
        <translation>变量查询/设置</translation>
    </message>
    <message>
        <source>Refresh</source>
        <comment>31134</comment>
        <translation>刷新</translation>
    </message>
    <message>
        <source>New song body</source>
        <comment>31135</comment>
        <translation>新宋体</translation>
    </message>
    <message>
        <source>Global Settings</source>
        <comment>31142</comment>
        <translation>全局设置</translation>
    </message>
    <message>
        <source>Motor setting</source>
        <comment>31143</comment>
        <translation>电机设置</translation>
    </message>
    <message>
        <source>Coordinate system setting</source>
        <comment>31144</comment>
        <translation>坐标系设置</translation>
    </message>
    <message>
        <source>Special IO for motor</source>
        <comment>31145</comment>
        <translation>电机专用IO</translation>
    </message>
    <message>
        <source>Universal input IO</source>
        <comment>31146</comment>
        <translation>通用输入IO</translation>
    </message>
    <message>
        <source>Universal output IO</source>
        <comment>31147</comment>
        <translation>通用输出IO</translation>
    </message>
    <message>
        <source>Please select or enter the set value to press enter, or click to end elsewhere</source>
        <comment>31148</comment>
        <translation>请选择或输入设定值后按回车，或点击别处结束</translation>
    </message>
    <message>
        <source>Axis number</source>
        <comment>31149</comment>
        <translation>轴号</translation>
    </message>
    <message>
        <source>Coordinate system number</source>
        <comment>31150</comment>
        <translation>坐标系号</translation>
    </message>
    <message>
        <source>Set the value not in the range!</source>
        <comment>31151</comment>
        <translation>设定值不在范围内！</translation>
    </message>
    <message>
        <source>Data Settings failed or not selected!</source>
        <comment>31152</comment>
        <translation>数据设置失败或未选中！</translation>
    </message>
    <message>
        <source>Set success!</source>
        <comment>31153</comment>
        <translation>设置成功！</translation>
    </message>
</context>
<context>
    <name>CBasicTestDlg</name>
    <message>
        <source>UpLoad/DownLoad</source>
        <translation>上传/下载</translation>
    </message>
    <message>
        <source>Configuration File UpLoad/DownLoad</source>
        <translation>配置文件上传/下载</translation>
    </message>
    <message>
        <source>UpLoad to Computer</source>
        <translation>上传到电脑</translation>
    </message>
    <message>
        <source>DownLoad to Vek</source>
        <translation>下载到 Vek</translation>
    </message>
    <message>
        <source>Save to FLASH</source>
        <translation>保存到 FLASH</translation>
    </message>
    <message>
        <source>UpLoad Debug Information</source>
        <translation>上传调试信息</translation>
    </message>
    <message>
        <source>Recently CNC Command</source>
        <translation>最近 CNC 指令</translation>
    </message>
    <message>
        <source>Debug Log to Computer</source>
        <translation>调试日志到电脑</translation>
    </message>
    <message>
        <source>Recently Online Command</source>
        <translation>最近在线指令</translation>
    </message>
    <message>
        <source>Upgrade Broad Card Application program</source>
        <translation>升级板卡应用程序</translation>
    </message>
    <message>
        <source>Vek Application program</source>
        <translation>Vek 应用程序</translation>
    </message>
    <message>
        <source>Vek ROM </source>
        <translation>Vek ROM </translation>
    </message>
    <message>
        <source>DownLoad PLC program</source>
        <translation>下载 PLC 程序</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>CVekLogDlg</name>
    <message>
        <source>Debug Log</source>
        <translation>调试日志</translation>
    </message>
    <message>
        <source>Enable all logs</source>
        <translation>开启全部日志</translation>
    </message>
    <message>
        <source>Enable key logs</source>
        <translation>开启关键日志</translation>
    </message>
    <message>
        <source>Disable all logs</source>
        <translation>关闭全部日志</translation>
    </message>
    <message>
        <source>Soft Reset </source>
        <translation>软复位 </translation>
    </message>
    <message>
        <source>Clear debug log</source>
        <translation>清除调试日志</translation>
    </message>
    <message>
        <source>Upload log...</source>
        <translation>上传日志...</translation>
    </message>
    <message>
        <source>Debug log function description</source>
        <translation>调试日志功能说明</translation>
    </message>
    <message>
        <source>1. Debug logs are only used for diagnosing issues. Please make sure to disable them after use!</source>
        <translation>1. 调试日志仅用于诊断问题，使用后请务必关闭！</translation>
    </message>
    <message>
        <source>2. After enabling or disabling debug logs, please first restart the control board (you can perform a soft reboot via the button below) to apply the configuration, then reopen the software and perform homing!</source>
        <translation>2. 开启或关闭调试日志后，请先重启控制板（可通过下方按钮软重启）使配置生效，然后重新打开软件并执行回零！</translation>
    </message>
</context>
<context>
    <name>MaintenanceTexts</name>
    <message>
        <source>VEK Configuration file(*.cfg)|*.cfg|all file(*.*)|*.*|</source>
        <comment>31014</comment>
        <translation>VEK 配置文件(*.cfg)|*.cfg|所有文件(*.*)|*.*|</translation>
    </message>
    <message>
        <source>Upload failure!</source>
        <comment>31015</comment>
        <translation>上传失败！</translation>
    </message>
    <message>
        <source>Text file(*.txt)|*.txt|all file(*.*)|*.*|</source>
        <comment>31016</comment>
        <translation>文本文件(*.txt)|*.txt|所有文件(*.*)|*.*|</translation>
    </message>
    <message>
        <source>VEK Conguration file(*.cfg)|*.cfg|PLC program library(*.so)|*.so|VEK Upgrade(*.*)|*.*|all file(*.*)|*.*|</source>
        <comment>31017</comment>
        <translation>VEK 配置文件(*.cfg)|*.cfg|PLC 程序库(*.so)|*.so|VEK 升级文件(*.*)|*.*|所有文件(*.*)|*.*|</translation>
    </message>
    <message>
        <source>DownLoad failed!</source>
        <comment>31018</comment>
        <translation>下载失败！</translation>
    </message>
    <message>
        <source>Download failure!</source>
        <comment>31019</comment>
        <translation>下载失败！</translation>
    </message>
    <message>
        <source>PLC program library(*.so)|*.so</source>
        <comment>31020</comment>
        <translation>PLC 程序库(*.so)|*.so</translation>
    </message>
    <message>
        <source>Are you sure you want to upgrade the board?&#xd;Note:&#xd;	1.Upgrade error may cause the board card can not be used normally.&#xd;	2.Only 20181006 and later version of the motion control program support upgrade for VerUda,otherwise it will be regarded as PLC library.&#xd;	3.When the upgrade is completed,please power off and restart the control card,and then walt for reconnection</source>
        <comment>31021</comment>
        <translation>确定要升级板卡吗？&#xd;注意：&#xd;	1.升级出错可能导致板卡无法正常使用。&#xd;	2.只有 20181006 及以后版本的运动控制程序支持通过 VerUda 升级，否则将被视为 PLC 库。&#xd;	3.升级完成后，请将控制卡断电重启，然后等待重新连接</translation>
    </message>
    <message>
        <source>VEK Upgrade program(*.*)|*.*|</source>
        <comment>31022</comment>
        <translation>VEK 升级程序(*.*)|*.*|</translation>
    </message>
    <message>
        <source>Are you sure you want to upgrade the board ROM?&#xd;
Note:&#xd;	1.Do not disconnect the power during the upgrade process,otherwise the board card will not be able to start normally;&#xd;	2.Only DUZI motion control program 20200117 and later and ROM versions after 20200615 can support ROM upgrade via VerUda;&#xd;	3.Depending on the content of the update,it may take about 2-105 seconds.Please be patient;&#xd;	4.After the upgrade is completed,please power off and restart the board card,and then wait for reconnection.</source>
        <comment>31023</comment>
        <translation>确定要升级板卡 ROM 吗？&#xd;
注意：&#xd;	1.升级过程中请勿断电，否则板卡将无法正常启动；&#xd;	2.只有 DUZI 运动控制程序 20200117 及以后版本、ROM 20200615 以后的版本支持通过 VerUda 升级 ROM；&#xd;	3.根据更新内容不同，大约需要 2-105 秒，请耐心等待；&#xd;	4.升级完成后，请将板卡断电重启，然后等待重新连接。</translation>
    </message>
    <message>
        <source>Download success!&#xd;
</source>
        <comment>31128</comment>
        <translation>下载成功！&#xd;
</translation>
    </message>
    <message>
        <source>ROM upgrade completed, please power off and restart the board!</source>
        <comment>33418</comment>
        <translation>ROM 升级完成，请断电重启板卡！</translation>
    </message>
    <message>
        <source>Click Yes (y) to soft restart the control board, click No (n) to exit</source>
        <comment>33458</comment>
        <translation>点击“是(y)”软重启控制板，点击“否(n)”退出</translation>
    </message>
    <message>
        <source>Failed to get %s</source>
        <comment>33459</comment>
        <translation>获取 %s 失败</translation>
    </message>
    <message>
        <source>Upgrade motion control program</source>
        <comment>57357</comment>
        <translation>升级运动控制程序</translation>
    </message>
    <message>
        <source>Upgrade ROM</source>
        <comment>57358</comment>
        <translation>升级 ROM</translation>
    </message>
    <message>
        <source>ROM upgrade, please do not power off!</source>
        <comment>57359</comment>
        <translation>ROM 升级中，请勿断电！</translation>
    </message>
    <message>
        <source>The controller is offline: nothing was transferred. Connect it first (Communication).</source>
        <comment>61470</comment>
        <translation>控制器处于离线模式：未传输任何内容。请先连接（通信设置）。</translation>
    </message>
    <message>
        <source>Debug log level written to the controller and saved: %1</source>
        <comment>61820</comment>
        <translation>调试日志级别已写入控制器并保存：%1</translation>
    </message>
    <message>
        <source>The debug log level could not be written to the controller.</source>
        <comment>61821</comment>
        <translation>无法将调试日志级别写入控制器。</translation>
    </message>
    <message>
        <source>Soft reset sent to the controller.</source>
        <comment>61822</comment>
        <translation>已向控制器发送软复位。</translation>
    </message>
    <message>
        <source>The soft reset could not be sent to the controller.</source>
        <comment>61823</comment>
        <translation>无法向控制器发送软复位。</translation>
    </message>
    <message>
        <source>Debug log cleared on the controller.</source>
        <comment>61824</comment>
        <translation>控制器上的调试日志已清除。</translation>
    </message>
    <message>
        <source>The debug log could not be cleared on the controller.</source>
        <comment>61825</comment>
        <translation>无法清除控制器上的调试日志。</translation>
    </message>
    <message>
        <source>The log files are being packed into %1.</source>
        <comment>61826</comment>
        <translation>正在将日志文件打包到 %1。</translation>
    </message>
    <message>
        <source>7za was not found: the log files are in %1, not packed.</source>
        <comment>61827</comment>
        <translation>未找到 7za：日志文件位于 %1，未打包。</translation>
    </message>
    <message>
        <source>7za could not be started: the log files are in %1, not packed.</source>
        <comment>61828</comment>
        <translation>无法启动 7za：日志文件位于 %1，未打包。</translation>
    </message>
    <message>
        <source>Configuration uploaded to %1.</source>
        <comment>61829</comment>
        <translation>配置已上传到 %1。</translation>
    </message>
    <message>
        <source>Recent CNC commands uploaded to %1.</source>
        <comment>61830</comment>
        <translation>最近的 CNC 命令已上传到 %1。</translation>
    </message>
    <message>
        <source>The controller holds no recent CNC commands: %1 is empty.</source>
        <comment>61831</comment>
        <translation>控制器中没有最近的 CNC 命令：%1 为空。</translation>
    </message>
    <message>
        <source>The settings could not be saved in %1: the choice holds until the application ends.</source>
        <comment>61832</comment>
        <translation>无法将设置保存到 %1：此选择仅在本次运行期间有效。</translation>
    </message>
    <message>
        <source>7za failed (exit code %1): the log files are in %2, not packed.</source>
        <comment>61833</comment>
        <translation>7za 执行失败（退出代码 %1）：日志文件位于 %2，未打包。</translation>
    </message>
</context>
<context>
    <name>ProgramListTexts</name>
    <message>
        <source>File list</source>
        <comment>31203</comment>
        <translation>文件列表</translation>
    </message>
    <message>
        <source>Motor program</source>
        <comment>31204</comment>
        <translation>运动程序</translation>
    </message>
    <message>
        <source>PLC program</source>
        <comment>31206</comment>
        <translation>PLC程序</translation>
    </message>
    <message>
        <source>Failed to get board configuration!</source>
        <comment>57351</comment>
        <translation>获取板卡配置失败！</translation>
    </message>
    <message>
        <source>Please select the correct path c file path!</source>
        <comment>31125</comment>
        <translation>请选择正确的 c 文件路径！</translation>
    </message>
    <message>
        <source>Please select the correct path of the h file!</source>
        <comment>31126</comment>
        <translation>请选择正确的 h 文件路径！</translation>
    </message>
    <message>
        <source>The program has existed, whether to edit!</source>
        <comment>31207</comment>
        <translation>该程序已存在，是否编辑！</translation>
    </message>
    <message>
        <source>The incoming path is empty, please check!</source>
        <comment>57352</comment>
        <translation>传入路径为空，请检查！</translation>
    </message>
    <message>
        <source>Covering PLC program successfully!</source>
        <comment>57353</comment>
        <translation>覆盖PLC程序成功！</translation>
    </message>
    <message>
        <source>Override PLC program failed!</source>
        <comment>57354</comment>
        <translation>覆盖PLC程序失败！</translation>
    </message>
    <message>
        <source>Reset PLC program successfully!</source>
        <comment>57355</comment>
        <translation>重置PLC程序成功！</translation>
    </message>
    <message>
        <source>Reset PLC program failed!</source>
        <comment>57356</comment>
        <translation>重置PLC程序失败！</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <comment>33407</comment>
        <translation>刷新列表</translation>
    </message>
    <message>
        <source>New program...</source>
        <comment>33413</comment>
        <translation>新建程序...</translation>
    </message>
    <message>
        <source>Download Sports Program...</source>
        <comment>33418</comment>
        <translation>下载运动程序...</translation>
    </message>
    <message>
        <source>Delete all sports programs</source>
        <comment>33406</comment>
        <translation>删除所有运动程序</translation>
    </message>
    <message>
        <source>Delete this program</source>
        <comment>33405</comment>
        <translation>删除此程序</translation>
    </message>
    <message>
        <source>Generate default CPLC</source>
        <comment>33417</comment>
        <translation>生成默认CPLC</translation>
    </message>
    <message>
        <source>VEK Conguration file(*.cfg)|*.cfg|PLC program library(*.so)|*.so|VEK Upgrade(*.*)|*.*|all file(*.*)|*.*|</source>
        <comment>31017</comment>
        <translation>VEK配置文件(*.cfg)|*.cfg|PLC程序库(*.so)|*.so|VEK升级(*.*)|*.*|所有文件(*.*)|*.*|</translation>
    </message>
    <message>
        <source>DownLoad failed!</source>
        <comment>31018</comment>
        <translation>下载失败！</translation>
    </message>
    <message>
        <source>New program</source>
        <comment>-494</comment>
        <translation>新建程序</translation>
    </message>
    <message>
        <source>Program number:</source>
        <comment>-1509</comment>
        <translation>程序号：</translation>
    </message>
    <message>
        <source>Program text</source>
        <comment>-1548</comment>
        <translation>程序文本</translation>
    </message>
    <message>
        <source>Vector graphic</source>
        <comment>-1549</comment>
        <translation>矢量图形</translation>
    </message>
    <message>
        <source>Determine</source>
        <comment>-1</comment>
        <translation>确定</translation>
    </message>
    <message>
        <source>=============Build started: Compiling!=============</source>
        <comment>57360</comment>
        <translation>=============开始生成：正在编译！=============</translation>
    </message>
    <message>
        <source>PLC file missing, please check!</source>
        <comment>33427</comment>
        <translation>PLC文件缺失，请检查！</translation>
    </message>
    <message>
        <source>g++.exe File missing!</source>
        <comment>33428</comment>
        <translation>g++.exe 文件缺失！</translation>
    </message>
    <message>
        <source>Exception, nonexistent compiler!</source>
        <comment>33423</comment>
        <translation>异常，编译器不存在！</translation>
    </message>
    <message>
        <source>============Generate:Compiled successfully!============&#xd;
</source>
        <comment>33425</comment>
        <translation>============生成：编译成功！============&#xd;
</translation>
    </message>
    <message>
        <source>=============Generate:Compilation failed!=============&#xd;
</source>
        <comment>33426</comment>
        <translation>=============生成：编译失败！=============&#xd;
</translation>
    </message>
    <message>
        <source>CreatePipe is failed!</source>
        <comment>-2001</comment>
        <translation>CreatePipe 失败！</translation>
    </message>
    <message>
        <source>CreateProcess is failed!</source>
        <comment>-2002</comment>
        <translation>CreateProcess 失败！</translation>
    </message>
    <message>
        <source>&#xd;
The compiler did not finish within %1 s and was stopped.&#xd;
</source>
        <comment>-2003</comment>
        <translation>&#xd;
编译器未在 %1 秒内完成，已被停止。&#xd;
</translation>
    </message>
    <message>
        <source>&#xd;
The build was cancelled.&#xd;
</source>
        <comment>-2004</comment>
        <translation>&#xd;
编译已取消。&#xd;
</translation>
    </message>
    <message>
        <source>&#xd;
[compiler output cut after %1 KiB; the rest was not kept]&#xd;
</source>
        <comment>-2005</comment>
        <translation>&#xd;
[编译器输出超过 %1 KiB，其余部分未保留]&#xd;
</translation>
    </message>
    <message>
        <source>Compiling the PLC program...</source>
        <comment>-2006</comment>
        <translation>正在编译 PLC 程序...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>-2007</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Compiler path selection</source>
        <comment>-497</comment>
        <translation>编译器路径选择</translation>
    </message>
    <message>
        <source>Compiler path:</source>
        <comment>-1578</comment>
        <translation>编译器路径：</translation>
    </message>
    <message>
        <source>Code file path:</source>
        <comment>-1582</comment>
        <translation>代码文件路径：</translation>
    </message>
    <message>
        <source>Path choice</source>
        <comment>-1579</comment>
        <translation>路径选择</translation>
    </message>
    <message>
        <source>Preservation</source>
        <comment>-1580</comment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Sign out</source>
        <comment>-1581</comment>
        <translation>退出</translation>
    </message>
    <message>
        <source>Parameter loading error, please check!</source>
        <comment>57368</comment>
        <translation>参数加载错误，请检查！</translation>
    </message>
    <message>
        <source>Save success!</source>
        <comment>31059</comment>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <comment>31019</comment>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Download failure!&#xd;
</source>
        <comment>31127</comment>
        <translation>下载失败！&#xd;
</translation>
    </message>
    <message>
        <source>Download success!&#xd;
</source>
        <comment>31128</comment>
        <translation>下载成功！&#xd;
</translation>
    </message>
    <message>
        <source>There is no open movement code</source>
        <comment>31129</comment>
        <translation>没有打开的运动代码</translation>
    </message>
    <message>
        <source>motion program code is empty</source>
        <comment>31130</comment>
        <translation>运动程序代码为空</translation>
    </message>
    <message>
        <source>List box update failed!</source>
        <comment>31131</comment>
        <translation>列表框更新失败！</translation>
    </message>
    <message>
        <source>Saved %1 before compiling.&#xd;
</source>
        <comment>61810</comment>
        <translation>编译前已保存 %1。&#xd;
</translation>
    </message>
    <message>
        <source>Compile stopped: %1 could not be saved, so the build would not be what the editor shows.&#xd;
</source>
        <comment>61811</comment>
        <translation>编译已停止：无法保存 %1，编译结果将与编辑器中显示的内容不符。&#xd;
</translation>
    </message>
    <message>
        <source>Delete all %1 motion programs from the controller? This cannot be undone.</source>
        <comment>61812</comment>
        <translation>从控制器删除全部 %1 个运动程序？此操作无法撤销。</translation>
    </message>
    <message>
        <source>These files differ from the default CPLC and will be overwritten:
%1
Generate the default CPLC?</source>
        <comment>61813</comment>
        <translation>以下文件与默认 CPLC 不同，将被覆盖：
%1
是否生成默认 CPLC？</translation>
    </message>
</context>
<context>
    <name>MotorTexts</name>
    <message>
        <source>Zero return</source>
        <comment>31070</comment>
        <translation>回零</translation>
    </message>
    <message>
        <source>stop</source>
        <comment>31071</comment>
        <translation>停止</translation>
    </message>
    <message>
        <source>The current motor does not have a breakdown definition!</source>
        <comment>31088</comment>
        <translation>当前电机没有轴定义！</translation>
    </message>
    <message>
        <source>Stop zero</source>
        <comment>31089</comment>
        <translation>停止回零</translation>
    </message>
    <message>
        <source>Back to zero timeout!</source>
        <comment>31090</comment>
        <translation>回零超时！</translation>
    </message>
    <message>
        <source>GatGat</source>
        <comment>33450</comment>
        <translation>开始采集</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>-3101</comment>
        <translation>错误</translation>
    </message>
    <message>
        <source>Homing did not start: its worker thread could not be started (%1). The motor&apos;s speed was set back.</source>
        <comment>-3102</comment>
        <translation>回零未能开始：无法启动其工作线程（%1）。电机速度已恢复。</translation>
    </message>
    <message>
        <source>EndGat</source>
        <comment>33451</comment>
        <translation>结束采集</translation>
    </message>
    <message>
        <source>Gantry Double Drive</source>
        <comment>31223</comment>
        <translation>龙门双驱</translation>
    </message>
    <message>
        <source>The gantry initially returns to zero</source>
        <comment>33442</comment>
        <translation>龙门初始回零</translation>
    </message>
    <message>
        <source>The configuration is not supported!</source>
        <comment>33444</comment>
        <translation>不支持该配置！</translation>
    </message>
    <message>
        <source>The motor numbers for the PrinAxis and the FollowAxis cannot be the same!</source>
        <comment>33445</comment>
        <translation>主轴和从轴的电机号不能相同！</translation>
    </message>
    <message>
        <source>Configuration OK!</source>
        <comment>33446</comment>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failed!</source>
        <comment>33447</comment>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Empty Configuration OK!</source>
        <comment>33448</comment>
        <translation>清空配置成功！</translation>
    </message>
    <message>
        <source>Empty Configuration failed!</source>
        <comment>33449</comment>
        <translation>清空配置失败！</translation>
    </message>
    <message>
        <source>Prompt</source>
        <comment>-3103</comment>
        <translation>提示</translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>-3104</comment>
        <translation>警告</translation>
    </message>
    <message>
        <source>Stop testing!</source>
        <comment>31079</comment>
        <translation>停止测试！</translation>
    </message>
    <message>
        <source>Start testing</source>
        <comment>31190</comment>
        <translation>开始测试</translation>
    </message>
    <message>
        <source>Test complete!</source>
        <comment>31191</comment>
        <translation>测试完成！</translation>
    </message>
    <message>
        <source>Exit test!</source>
        <comment>31192</comment>
        <translation>退出测试！</translation>
    </message>
    <message>
        <source>The startup thread fails!</source>
        <comment>31193</comment>
        <translation>启动线程失败！</translation>
    </message>
    <message>
        <source>Motor %1 did not reach its position in time: target=[%2]
[%3]
</source>
        <comment>57349</comment>
        <translation>轴%1到位超时：目标位置=[%2]
[%3]
</translation>
    </message>
    <message>
        <source>Start Test...
</source>
        <comment>57350</comment>
        <translation>开始测试...
</translation>
    </message>
    <message>
        <source>0-Pid closed-loop control</source>
        <comment>31155</comment>
        <translation>0-PID闭环控制</translation>
    </message>
    <message>
        <source>1-Pulse direction mode + positive</source>
        <comment>31156</comment>
        <translation>1-脉冲方向模式+正向</translation>
    </message>
    <message>
        <source>2-Pulse direction mode + negative direction</source>
        <comment>31157</comment>
        <translation>2-脉冲方向模式+负向</translation>
    </message>
    <message>
        <source>3-Double-dual pulse mode + positive</source>
        <comment>31158</comment>
        <translation>3-双脉冲模式+正向</translation>
    </message>
    <message>
        <source>4-Double-dual pulse mode + negative direction</source>
        <comment>31159</comment>
        <translation>4-双脉冲模式+负向</translation>
    </message>
    <message>
        <source>6-COE-CSP Mode</source>
        <comment>31160</comment>
        <translation>6-COE-CSP模式</translation>
    </message>
    <message>
        <source>Closed loop control Settings failed!</source>
        <comment>31161</comment>
        <translation>闭环控制设置失败！</translation>
    </message>
    <message>
        <source>Pulse direction control Settings fail!</source>
        <comment>31162</comment>
        <translation>脉冲方向控制设置失败！</translation>
    </message>
    <message>
        <source>Pulse output mode set failed!</source>
        <comment>31163</comment>
        <translation>脉冲输出模式设置失败！</translation>
    </message>
    <message>
        <source>The coe-csp mode set failed!</source>
        <comment>31164</comment>
        <translation>COE-CSP模式设置失败！</translation>
    </message>
    <message>
        <source>Shaft control mode set failed!</source>
        <comment>31165</comment>
        <translation>轴控制模式设置失败！</translation>
    </message>
    <message>
        <source>Shaft control mode set success!</source>
        <comment>31166</comment>
        <translation>轴控制模式设置成功！</translation>
    </message>
    <message>
        <source>Speed Settings fail!</source>
        <comment>31167</comment>
        <translation>速度设置失败！</translation>
    </message>
    <message>
        <source>Speed set success!</source>
        <comment>31168</comment>
        <translation>速度设置成功！</translation>
    </message>
    <message>
        <source>The acceleration set failed!</source>
        <comment>31169</comment>
        <translation>加速度设置失败！</translation>
    </message>
    <message>
        <source>Acceleration set success!</source>
        <comment>31170</comment>
        <translation>加速度设置成功！</translation>
    </message>
    <message>
        <source>Return home speed set failure!</source>
        <comment>31171</comment>
        <translation>回零速度设置失败！</translation>
    </message>
    <message>
        <source>Return home speed set success!</source>
        <comment>31172</comment>
        <translation>回零速度设置成功！</translation>
    </message>
    <message>
        <source>Failure of segmentation ratio set!</source>
        <comment>31173</comment>
        <translation>细分比设置失败！</translation>
    </message>
    <message>
        <source>The scale of the segmentation is successful!</source>
        <comment>31174</comment>
        <translation>细分比设置成功！</translation>
    </message>
    <message>
        <source>Cancel the failure!</source>
        <comment>31175</comment>
        <translation>取反设置失败！</translation>
    </message>
    <message>
        <source>Take the anti-setting success!</source>
        <comment>31176</comment>
        <translation>取反设置成功！</translation>
    </message>
    <message>
        <source>Turn on the motor operation failure!</source>
        <comment>31177</comment>
        <translation>电机使能设置失败！</translation>
    </message>
    <message>
        <source>Turn on the motor operation!</source>
        <comment>31178</comment>
        <translation>电机使能设置成功！</translation>
    </message>
    <message>
        <source>Motor setting window</source>
        <comment>-3106</comment>
        <translation>电机设置窗口</translation>
    </message>
    <message>
        <source>Download failure!</source>
        <comment>31019</comment>
        <translation>下载失败！</translation>
    </message>
    <message>
        <source>Save success!</source>
        <comment>31059</comment>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>Denominator can&apos;t be 0!</source>
        <comment>-3105</comment>
        <translation>分母不能为0！</translation>
    </message>
    <message>
        <source>The x axis of the motor, the y axis of the motor, the z axis of the motor is the same!</source>
        <comment>31179</comment>
        <translation>X轴电机、Y轴电机、Z轴电机相同！</translation>
    </message>
    <message>
        <source>Error setting of motor y motor z of motor x machine!</source>
        <comment>31180</comment>
        <translation>X轴电机、Y轴电机、Z轴电机设置错误！</translation>
    </message>
    <message>
        <source>The motor x opens the failure!</source>
        <comment>31181</comment>
        <translation>X轴电机打开失败！</translation>
    </message>
    <message>
        <source>Motor y opens the failure!</source>
        <comment>57348</comment>
        <translation>Y轴电机打开失败！</translation>
    </message>
    <message>
        <source>Motor z opens the failure!</source>
        <comment>31182</comment>
        <translation>Z轴电机打开失败！</translation>
    </message>
    <message>
        <source>X axis set failed!</source>
        <comment>31183</comment>
        <translation>X轴设置失败！</translation>
    </message>
    <message>
        <source>The y axis set failed!</source>
        <comment>31184</comment>
        <translation>Y轴设置失败！</translation>
    </message>
    <message>
        <source>The z axis set failed!</source>
        <comment>31185</comment>
        <translation>Z轴设置失败！</translation>
    </message>
    <message>
        <source>Frame selection failure!</source>
        <comment>31186</comment>
        <translation>坐标系选择失败！</translation>
    </message>
    <message>
        <source>X axis segmentation ratio set failed!</source>
        <comment>31187</comment>
        <translation>X轴细分比设置失败！</translation>
    </message>
    <message>
        <source>Y-axis segmentation ratio is failed!</source>
        <comment>31188</comment>
        <translation>Y轴细分比设置失败！</translation>
    </message>
    <message>
        <source> Z axis segmentation ratio failed!</source>
        <comment>31189</comment>
        <translation>Z轴细分比设置失败！</translation>
    </message>
    <message>
        <source>Speed Settings fail!</source>
        <comment>31069</comment>
        <translation>速度设置失败！</translation>
    </message>
</context>
<context>
    <name>CMotorStatusDialog</name>
    <message>
        <source>Option Motor Number</source>
        <translation>选择电机号</translation>
    </message>
    <message>
        <source>Motor:</source>
        <translation>电机：</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Motor Activating</source>
        <translation>电机激活</translation>
    </message>
    <message>
        <source>Motor Closed Loop</source>
        <translation>电机闭环</translation>
    </message>
    <message>
        <source>Negative Limit Flag</source>
        <translation>负限位标志</translation>
    </message>
    <message>
        <source>Positive Limit Flag</source>
        <translation>正限位标志</translation>
    </message>
    <message>
        <source>Go Home Complete</source>
        <translation>回零完成</translation>
    </message>
    <message>
        <source>Inpos Flag</source>
        <translation>到位标志</translation>
    </message>
    <message>
        <source>Actuator alarm</source>
        <translation>驱动器报警</translation>
    </message>
    <message>
        <source>Home Sensor</source>
        <translation>原点传感器</translation>
    </message>
    <message>
        <source>Positive Limit Sensor</source>
        <translation>正限位传感器</translation>
    </message>
    <message>
        <source>Negative Limit Sensor</source>
        <translation>负限位传感器</translation>
    </message>
    <message>
        <source>Desired Velocity 0</source>
        <translation>期望速度为0</translation>
    </message>
    <message>
        <source>Fatal Following Error</source>
        <translation>致命跟随误差</translation>
    </message>
    <message>
        <source>Inpos Warning</source>
        <translation>到位警告</translation>
    </message>
    <message>
        <source>Actuator ready</source>
        <translation>驱动器就绪</translation>
    </message>
</context>
<context>
    <name>ReadoutTexts</name>
    <message>
        <source>No reply from the controller since %1: this is the last value it gave.</source>
        <comment>61600</comment>
        <translation>自 %1 起控制器无应答：这是它给出的最后一个值。</translation>
    </message>
    <message>
        <source>No reply from the controller yet: no value was read.</source>
        <comment>61601</comment>
        <translation>控制器尚无应答：未读到任何值。</translation>
    </message>
    <message>
        <source>Offline: this value does not come from a controller.</source>
        <comment>61602</comment>
        <translation>离线：此值并非来自控制器。</translation>
    </message>
</context>
<context>
    <name>CJOGDialog</name>
    <message>
        <source>Option motor</source>
        <translation>选择电机</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>编号：</translation>
    </message>
    <message>
        <source>Current motor</source>
        <translation>当前电机</translation>
    </message>
    <message>
        <source>All motor</source>
        <translation>所有电机</translation>
    </message>
    <message>
        <source>Stop or activation</source>
        <translation>停止或激活</translation>
    </message>
    <message>
        <source>Stop enable</source>
        <translation>停止使能</translation>
    </message>
    <message>
        <source>Move to the designated position</source>
        <translation>运动到指定位置</translation>
    </message>
    <message>
        <source>Start point:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>End point:</source>
        <translation>终点：</translation>
    </message>
    <message>
        <source>count</source>
        <translation>count</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>当前位置</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>运动</translation>
    </message>
    <message>
        <source>Step by step</source>
        <translation>步进</translation>
    </message>
    <message>
        <source>Forward lnch motion+</source>
        <translation>正向点动+</translation>
    </message>
    <message>
        <source>Negative lnch motion-</source>
        <translation>负向点动-</translation>
    </message>
    <message>
        <source>Step length:</source>
        <translation>步长：</translation>
    </message>
    <message>
        <source>Cnt</source>
        <translation>Cnt</translation>
    </message>
    <message>
        <source>Consecutively move</source>
        <translation>连续运动</translation>
    </message>
    <message>
        <source>Forward JOG+</source>
        <translation>正向JOG+</translation>
    </message>
    <message>
        <source>Negative JOG-</source>
        <translation>负向JOG-</translation>
    </message>
    <message>
        <source>negative speed</source>
        <translation>负限位速度</translation>
    </message>
    <message>
        <source>Coordinate zero(HMZ)</source>
        <translation>坐标清零(HMZ)</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>请输入一个数字。</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>请输入一个整数。</translation>
    </message>
</context>
<context>
    <name>gohomeSettingDlg</name>
    <message>
        <source>Driver Go Home Setting</source>
        <translation>驱动器回零设置</translation>
    </message>
    <message>
        <source>gohome type</source>
        <translation>回零方式</translation>
    </message>
    <message>
        <source>first speed</source>
        <translation>第一速度</translation>
    </message>
    <message>
        <source>second speed</source>
        <translation>第二速度</translation>
    </message>
    <message>
        <source>acceleration</source>
        <translation>加速度</translation>
    </message>
    <message>
        <source>zero offset</source>
        <translation>零点偏移</translation>
    </message>
    <message>
        <source>counts/s</source>
        <translation>counts/s</translation>
    </message>
    <message>
        <source>counts/s^2</source>
        <translation>counts/s^2</translation>
    </message>
    <message>
        <source>counts</source>
        <translation>counts</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>EditorTexts</name>
    <message>
        <source>VerUda Files</source>
        <comment>130</comment>
        <translation>VerUda 文件</translation>
    </message>
    <message>
        <source>Syntax file exception, color processing is invalid!</source>
        <comment>57369</comment>
        <translation>语法文件异常，颜色处理无效！</translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>57370</comment>
        <translation>警告</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <comment>57371</comment>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <source>Shear(&amp;T)	Ctrl+X</source>
        <comment>57635</comment>
        <translation>剪切(&amp;T)	Ctrl+X</translation>
    </message>
    <message>
        <source>Copy(&amp;C)	Ctrl+C</source>
        <comment>57634</comment>
        <translation>复制(&amp;C)	Ctrl+C</translation>
    </message>
    <message>
        <source>Paste(&amp;P)	Ctrl+V</source>
        <comment>57637</comment>
        <translation>粘贴(&amp;P)	Ctrl+V</translation>
    </message>
    <message>
        <source>Undo(&amp;U)</source>
        <comment>57643</comment>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>Redo(&amp;R)</source>
        <comment>57644</comment>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Select All(&amp;A)</source>
        <comment>57642</comment>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Find...</source>
        <comment>57636</comment>
        <translation>查找...</translation>
    </message>
    <message>
        <source>Replace...</source>
        <comment>57641</comment>
        <translation>替换...</translation>
    </message>
    <message>
        <source>Go to Line...</source>
        <comment>57640</comment>
        <translation>转到行...</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>57601</comment>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>57603</comment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <comment>57604</comment>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>57607</comment>
        <translation>打印</translation>
    </message>
    <message>
        <source>Quick Print</source>
        <comment>57608</comment>
        <translation>快速打印</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <comment>57609</comment>
        <translation>打印预览</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <comment>61446</comment>
        <translation>是否保存对 %1 的更改？</translation>
    </message>
    <message>
        <source>Cannot open the file:
%1</source>
        <comment>61447</comment>
        <translation>无法打开文件：
%1</translation>
    </message>
    <message>
        <source>Cannot save the file; it is left as it was:
%1</source>
        <comment>61448</comment>
        <translation>无法保存文件，文件保持原样：
%1</translation>
    </message>
    <message>
        <source>Line number (1 - %1):</source>
        <comment>61449</comment>
        <translation>行号 (1 - %1)：</translation>
    </message>
    <message>
        <source>Find what:</source>
        <comment>61450</comment>
        <translation>查找内容：</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <comment>61451</comment>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>Find Next</source>
        <comment>61452</comment>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Replace All</source>
        <comment>61453</comment>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>Match case</source>
        <comment>61454</comment>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Whole word</source>
        <comment>61455</comment>
        <translation>全字匹配</translation>
    </message>
    <message>
        <source>Cannot find &quot;%1&quot;.</source>
        <comment>61456</comment>
        <translation>找不到“%1”。</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <comment>61457</comment>
        <translation>已替换 %1 处。</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>61458</comment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The file is opened, but its line ends could not be changed to carriage return and line feed:
%1</source>
        <comment>61459</comment>
        <translation>文件已打开，但无法将其行尾改为回车换行：
%1</translation>
    </message>
    <message>
        <source>%1 is not a text file (a library or an archive, for one), so it is not opened and is left as it was.</source>
        <comment>61460</comment>
        <translation>%1 不是文本文件（例如库文件或压缩包），因此未打开，文件保持原样。</translation>
    </message>
</context>
<context>
    <name>CCountorDlg</name>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
</context>
<context>
    <name>CCustomPictrue</name>
    <message>
        <source>Custom sports program</source>
        <translation>自定义运动程序</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Graphic selection</source>
        <translation>图形选择</translation>
    </message>
    <message>
        <source>Draw a straight line</source>
        <translation>画直线</translation>
    </message>
    <message>
        <source>Draw circle</source>
        <translation>画圆</translation>
    </message>
    <message>
        <source>Draw rect</source>
        <translation>画矩形</translation>
    </message>
    <message>
        <source>Draw runway</source>
        <translation>画跑道</translation>
    </message>
    <message>
        <source>Graphic parameters</source>
        <translation>图形参数</translation>
    </message>
    <message>
        <source>starting pointX:</source>
        <translation>起点X:</translation>
    </message>
    <message>
        <source>starting pointY:</source>
        <translation>起点Y:</translation>
    </message>
    <message>
        <source>Target pointX:</source>
        <translation>终点X:</translation>
    </message>
    <message>
        <source>Target pointY:</source>
        <translation>终点Y:</translation>
    </message>
    <message>
        <source>Rect Width:</source>
        <translation>矩形宽:</translation>
    </message>
    <message>
        <source>Rect Height:</source>
        <translation>矩形高:</translation>
    </message>
    <message>
        <source>radius:</source>
        <translation>半径:</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直方向</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平方向</translation>
    </message>
    <message>
        <source>Arc direction:</source>
        <translation>圆弧方向:</translation>
    </message>
    <message>
        <source>preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Zoom ratio column:</source>
        <translation>缩放比例:</translation>
    </message>
    <message>
        <source>(5 The default is the original image)</source>
        <translation>（5 为默认的原始图像）</translation>
    </message>
    <message>
        <source>Type selection</source>
        <translation>类型选择</translation>
    </message>
    <message>
        <source>Electric machinery</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Galvanometer</source>
        <translation>振镜</translation>
    </message>
    <message>
        <source>General parameter setting</source>
        <translation>通用参数设置</translation>
    </message>
    <message>
        <source>Acceleration:</source>
        <translation>加速度:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度:</translation>
    </message>
    <message>
        <source>Max interpolation acceleration:</source>
        <translation>最大插补加速度:</translation>
    </message>
    <message>
        <source>Max turning acceleration:</source>
        <translation>最大拐弯加速度:</translation>
    </message>
    <message>
        <source>Jump speed:</source>
        <translation>跳转速度:</translation>
    </message>
    <message>
        <source>Processing speed:</source>
        <translation>加工速度:</translation>
    </message>
    <message>
        <source>Laser parameter setting</source>
        <translation>激光参数设置</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>频率:</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>功率:</translation>
    </message>
    <message>
        <source>Jump delay:</source>
        <translation>跳转延时:</translation>
    </message>
    <message>
        <source>End delay:</source>
        <translation>结束延时:</translation>
    </message>
    <message>
        <source>On delay:</source>
        <translation>开光延时:</translation>
    </message>
    <message>
        <source>Off delay:</source>
        <translation>关光延时:</translation>
    </message>
    <message>
        <source>Turn on laser</source>
        <translation>开激光</translation>
    </message>
</context>
<context>
    <name>CGalvoCaliGraphics</name>
    <message>
        <source>Galvanometer Calibration Analysis</source>
        <translation>振镜校正分析</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Fill full</source>
        <translation>填满</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Save as PNG...</source>
        <translation>保存为 PNG...</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件:</translation>
    </message>
    <message>
        <source>CaliTableNo:</source>
        <translation>校正表号:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>保存为 PNG</translation>
    </message>
</context>
<context>
    <name>GalvoToolTexts</name>
    <message>
        <source>Length and width are 0, unable to build rectangle!</source>
        <comment>33419</comment>
        <translation>长宽为0，无法构建矩形！</translation>
    </message>
    <message>
        <source>Runway cannot be constructed with length and width of 0!</source>
        <comment>33420</comment>
        <translation>长宽为0，无法构建跑道！</translation>
    </message>
    <message>
        <source>Open file failed!</source>
        <comment>61900</comment>
        <translation>打开文件失败！</translation>
    </message>
    <message>
        <source>%1 correction table(s) read from %2.</source>
        <comment>61901</comment>
        <translation>已从 %2 读取 %1 张校正表。</translation>
    </message>
    <message>
        <source>%1 holds no correction table (no line with &quot;T:D2&quot;).</source>
        <comment>61902</comment>
        <translation>%1 中没有校正表（没有含“T:D2”的行）。</translation>
    </message>
    <message>
        <source>Line %1: the table header has fewer than seven values; the table is skipped.</source>
        <comment>61903</comment>
        <translation>第 %1 行：表头少于七个数值，已跳过该表。</translation>
    </message>
    <message>
        <source>Line %1: table number %2 is outside 1 to 8; the table is skipped.</source>
        <comment>61904</comment>
        <translation>第 %1 行：表号 %2 不在 1 到 8 之间，已跳过该表。</translation>
    </message>
    <message>
        <source>Line %1: table %2 has fewer than two columns; the table is skipped.</source>
        <comment>61905</comment>
        <translation>第 %1 行：表 %2 少于两列，已跳过该表。</translation>
    </message>
    <message>
        <source>Line %1: table %2 has no row; the table is skipped.</source>
        <comment>61906</comment>
        <translation>第 %1 行：表 %2 没有行，已跳过该表。</translation>
    </message>
    <message>
        <source>Line %1: table %2 has more than 4225 points (65 x 65); the table is skipped.</source>
        <comment>61907</comment>
        <translation>第 %1 行：表 %2 超过 4225 个点（65 x 65），已跳过该表。</translation>
    </message>
    <message>
        <source>Line %1: only eight tables are kept; table %2 is skipped.</source>
        <comment>61908</comment>
        <translation>第 %1 行：最多保留八张表，已跳过表 %2。</translation>
    </message>
    <message>
        <source>Line %1: table %2 has fewer value lines than its header announces; the missing values read as 0.</source>
        <comment>61909</comment>
        <translation>第 %1 行：表 %2 的数据行少于表头所述，缺少的数值按 0 读取。</translation>
    </message>
    <message>
        <source>Line %1: table %2 has more values than points; the extra values are dropped.</source>
        <comment>61910</comment>
        <translation>第 %1 行：表 %2 的数值多于点数，多余的数值已舍弃。</translation>
    </message>
    <message>
        <source>%1 more remarks.</source>
        <comment>61911</comment>
        <translation>另有 %1 条提示。</translation>
    </message>
    <message>
        <source>Only the first 999,999 bytes of the file were read.</source>
        <comment>61912</comment>
        <translation>只读取了文件的前 999,999 个字节。</translation>
    </message>
    <message>
        <source>The drawing was saved to %1.</source>
        <comment>61913</comment>
        <translation>图形已保存到 %1。</translation>
    </message>
    <message>
        <source>The drawing could not be saved to %1.</source>
        <comment>61914</comment>
        <translation>无法将图形保存到 %1。</translation>
    </message>
    <message>
        <source>PNG image(*.png)|*.png|</source>
        <comment>61915</comment>
        <translation>PNG 图像(*.png)|*.png|</translation>
    </message>
    <message>
        <source>The file holds no table numbered %1.</source>
        <comment>61916</comment>
        <translation>文件中没有编号为 %1 的表。</translation>
    </message>
    <message>
        <source>VEK Configuration File(*.txt;*.cfg)|*.txt;*.cfg||</source>
        <comment>61917</comment>
        <translation>VEK 配置文件(*.txt;*.cfg)|*.txt;*.cfg||</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <comment>61920</comment>
        <translation>请输入一个数字。</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <comment>61921</comment>
        <translation>请输入一个整数。</translation>
    </message>
    <message>
        <source>The frequency must be greater than 0: the laser on and off times cannot be worked out.</source>
        <comment>61922</comment>
        <translation>频率必须大于 0，否则无法计算激光的开关时间。</translation>
    </message>
    <message>
        <source>hz</source>
        <comment>61930</comment>
        <translation>Hz</translation>
    </message>
    <message>
        <source>khz</source>
        <comment>61931</comment>
        <translation>kHz</translation>
    </message>
    <message>
        <source>ms</source>
        <comment>61932</comment>
        <translation>ms</translation>
    </message>
    <message>
        <source>us</source>
        <comment>61933</comment>
        <translation>μs</translation>
    </message>
</context>
<context>
    <name>CPlotParamPanel</name>
    <message>
        <source> Axis number:</source>
        <translation> 轴号：</translation>
    </message>
    <message>
        <source>Read all parameter</source>
        <translation>读取全部参数</translation>
    </message>
    <message>
        <source>PID Parameter</source>
        <translation>PID 参数</translation>
    </message>
    <message>
        <source>Linkage(PROG)default parameter</source>
        <translation>联动（PROG）默认参数</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Test run</source>
        <translation>试运行</translation>
    </message>
    <message>
        <source>Program number:</source>
        <translation>程序号：</translation>
    </message>
    <message>
        <source>Running time:</source>
        <translation>运行时间：</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>激活</translation>
    </message>
    <message>
        <source>Set zero</source>
        <translation>设零点</translation>
    </message>
    <message>
        <source>Proportional factor:</source>
        <translation>比例系数：</translation>
    </message>
    <message>
        <source>Differential factor:</source>
        <translation>微分系数：</translation>
    </message>
    <message>
        <source>Velocity feedforward:</source>
        <translation>速度前馈：</translation>
    </message>
    <message>
        <source>Integrating factor:</source>
        <translation>积分系数：</translation>
    </message>
    <message>
        <source>Integral pattern:</source>
        <translation>积分模式：</translation>
    </message>
    <message>
        <source>Acceleration feedforward:</source>
        <translation>加速度前馈：</translation>
    </message>
    <message>
        <source>Max integral:</source>
        <translation>最大积分：</translation>
    </message>
    <message>
        <source>Max follow error:</source>
        <translation>最大跟随误差：</translation>
    </message>
    <message>
        <source>Friction feedforward:</source>
        <translation>摩擦前馈：</translation>
    </message>
    <message>
        <source>Max ADC restriction:</source>
        <translation>最大 ADC 限制：</translation>
    </message>
    <message>
        <source>Target speed:</source>
        <translation>目标速度：</translation>
    </message>
    <message>
        <source>Max microseg len:</source>
        <translation>最大微段长度：</translation>
    </message>
    <message>
        <source>Trans acceleration:</source>
        <translation>过渡加速度：</translation>
    </message>
    <message>
        <source>Max acceleration:</source>
        <translation>最大加速度：</translation>
    </message>
    <message>
        <source>Max direction Angle:</source>
        <translation>最大方向角：</translation>
    </message>
    <message>
        <source>MaxInterpPosErr:</source>
        <translation>最大插补位置误差：</translation>
    </message>
</context>
<context>
    <name>PlotPanelTexts</name>
    <message>
        <source>The query is used to set the parameter value to fail!</source>
        <comment>31198</comment>
        <translation>查询常用设置参数值失败！</translation>
    </message>
    <message>
        <source>The application commonly sets the parameter value failure!</source>
        <comment>31199</comment>
        <translation>应用常用设置参数值失败！</translation>
    </message>
    <message>
        <source>Save the usual set parameter value failure!</source>
        <comment>31200</comment>
        <translation>保存常用设置参数值失败！</translation>
    </message>
    <message>
        <source>The sixteen parameters of axis %1 were read.</source>
        <comment>67301</comment>
        <translation>已读取轴 %1 的十六个参数。</translation>
    </message>
    <message>
        <source>Reading stopped at %1: that field and the ones after it keep their earlier values.</source>
        <comment>67302</comment>
        <translation>读取在 %1 处停止：该栏及其后各栏保持原值。</translation>
    </message>
    <message>
        <source>The sixteen parameters of axis %1 were written.</source>
        <comment>67303</comment>
        <translation>已写入轴 %1 的十六个参数。</translation>
    </message>
    <message>
        <source>Writing stopped at %1: the variables before it are written, the rest are not.</source>
        <comment>67304</comment>
        <translation>写入在 %1 处停止：其前的变量已写入，其余未写入。</translation>
    </message>
    <message>
        <source>The parameters of axis %1 were written and saved to flash.</source>
        <comment>67305</comment>
        <translation>轴 %1 的参数已写入并保存到闪存。</translation>
    </message>
    <message>
        <source>The parameters of axis %1 were written, but &quot;save&quot; failed: they are lost at the controller&apos;s next restart.</source>
        <comment>67306</comment>
        <translation>轴 %1 的参数已写入，但“save”失败：控制器下次重启后将丢失。</translation>
    </message>
    <message>
        <source>The link is offline: nothing was sent to the controller.</source>
        <comment>67307</comment>
        <translation>连接处于离线模式：未向控制器发送任何命令。</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number: nothing was done.</source>
        <comment>67308</comment>
        <translation>%1“%2”不是数字：未执行任何操作。</translation>
    </message>
    <message>
        <source>The ten PID values were copied.</source>
        <comment>67309</comment>
        <translation>已复制十个 PID 参数值。</translation>
    </message>
    <message>
        <source>The ten copied PID values were pasted (not yet written).</source>
        <comment>67310</comment>
        <translation>已粘贴复制的十个 PID 参数值（尚未写入）。</translation>
    </message>
    <message>
        <source>The program number &quot;%1&quot; is not a whole number from 0 to 32767: no test run.</source>
        <comment>67311</comment>
        <translation>程序号“%1”不是 0 到 32767 之间的整数：未试运行。</translation>
    </message>
    <message>
        <source>Test run of program %1: running.</source>
        <comment>67312</comment>
        <translation>程序 %1 试运行中。</translation>
    </message>
    <message>
        <source>The controller refused &quot;%1&quot;: %2</source>
        <comment>67313</comment>
        <translation>控制器拒绝了“%1”：%2</translation>
    </message>
    <message>
        <source>The reply to CSD1 (&quot;%1&quot;) gives no path scale: the live path is drawn in counts.</source>
        <comment>67314</comment>
        <translation>CSD1 的应答（“%1”）中没有路径比例：实时路径以脉冲数绘制。</translation>
    </message>
    <message>
        <source>Test run of program %1 ended with %2 path points; the gathered data is plotted.</source>
        <comment>67315</comment>
        <translation>程序 %1 试运行结束，共 %2 个路径点；正在绘制采集的数据。</translation>
    </message>
    <message>
        <source>The test run did not start: the parameters could not be written.</source>
        <comment>67316</comment>
        <translation>试运行未启动：参数无法写入。</translation>
    </message>
    <message>
        <source>Emergency stop: motors 1 to 8 were killed.</source>
        <comment>67317</comment>
        <translation>急停：电机 1 至 8 已关闭。</translation>
    </message>
    <message>
        <source>Emergency stop: the kill command failed for motor(s) %1. Check the machine!</source>
        <comment>67318</comment>
        <translation>急停：电机 %1 的关闭命令失败。请检查设备！</translation>
    </message>
    <message>
        <source>&quot;Test&quot; is enabled again; the buffer was closed and the motion aborted.</source>
        <comment>67319</comment>
        <translation>“测试”已重新启用；缓冲区已关闭，运动已中止。</translation>
    </message>
    <message>
        <source>&quot;Test&quot; is enabled again, but &quot;%1&quot; failed at the controller.</source>
        <comment>67320</comment>
        <translation>“测试”已重新启用，但控制器执行“%1”失败。</translation>
    </message>
    <message>
        <source>Motors 1 and 2 now stand at 0.</source>
        <comment>67321</comment>
        <translation>电机 1 和 2 当前位置已设为 0。</translation>
    </message>
    <message>
        <source>Setting zero failed at &quot;%1&quot;.</source>
        <comment>67322</comment>
        <translation>设零点在“%1”处失败。</translation>
    </message>
    <message>
        <source>Nothing was sent: the panel&apos;s worker thread could not be started (%1).</source>
        <comment>67323</comment>
        <translation>未发送任何命令：面板的工作线程无法启动（%1）。</translation>
    </message>
    <message>
        <source>The live path holds its maximum of %1 points; later points are not drawn.</source>
        <comment>67324</comment>
        <translation>实时路径已达上限 %1 个点；之后的点不再绘制。</translation>
    </message>
    <message>
        <source>Waiting for the controller...</source>
        <comment>67325</comment>
        <translation>正在等待控制器……</translation>
    </message>
</context>
<context>
    <name>GalvoTexts</name>
    <message>
        <source>Analog vibration mirror</source>
        <comment>31033</comment>
        <translation>模拟振镜</translation>
    </message>
    <message>
        <source>Digital mirror</source>
        <comment>31034</comment>
        <translation>数字振镜</translation>
    </message>
    <message>
        <source>motor</source>
        <comment>31035</comment>
        <translation>电机</translation>
    </message>
    <message>
        <source>Abnormal</source>
        <comment>31036</comment>
        <translation>异常</translation>
    </message>
    <message>
        <source>The mirror opens the failure!</source>
        <comment>31058</comment>
        <translation>振镜打开失败！</translation>
    </message>
    <message>
        <source>The X-ray axis is the same as the vibrating mirror y axis!</source>
        <comment>31060</comment>
        <translation>振镜X轴与振镜Y轴相同！</translation>
    </message>
    <message>
        <source>Vibration mirror x setting error!</source>
        <comment>31061</comment>
        <translation>振镜X设置错误！</translation>
    </message>
    <message>
        <source>The mirror x opens the failure!</source>
        <comment>31062</comment>
        <translation>振镜X打开失败！</translation>
    </message>
    <message>
        <source>The mirror y opens the failure!</source>
        <comment>31063</comment>
        <translation>振镜Y打开失败！</translation>
    </message>
    <message>
        <source>X axis set failed!</source>
        <comment>31064</comment>
        <translation>X轴设置失败！</translation>
    </message>
    <message>
        <source>Y axis set failed!</source>
        <comment>31065</comment>
        <translation>Y轴设置失败！</translation>
    </message>
    <message>
        <source>Frame selection failure!</source>
        <comment>31066</comment>
        <translation>坐标系选择失败！</translation>
    </message>
    <message>
        <source>X axis segmentation ratio set failed!</source>
        <comment>31067</comment>
        <translation>X轴细分比设置失败！</translation>
    </message>
    <message>
        <source>The Y-axis segmentation ratio is failed!</source>
        <comment>31068</comment>
        <translation>Y轴细分比设置失败！</translation>
    </message>
    <message>
        <source>Speed Settings fail!</source>
        <comment>31069</comment>
        <translation>速度设置失败！</translation>
    </message>
    <message>
        <source>Save failure!</source>
        <comment>31132</comment>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Save success!&#xd;
</source>
        <comment>31133</comment>
        <translation>保存成功！&#xd;
</translation>
    </message>
    <message>
        <source>Save the usual set parameter value failure!</source>
        <comment>31200</comment>
        <translation>保存常用设置参数值失败！</translation>
    </message>
    <message>
        <source>Illegal data!</source>
        <comment>33430</comment>
        <translation>非法数据！</translation>
    </message>
    <message>
        <source>Denominator can&apos;t be 0!</source>
        <comment>62150</comment>
        <translation>分母不能为0！</translation>
    </message>
    <message>
        <source>Paras out of range, apply paras failed!</source>
        <comment>62151</comment>
        <translation>参数超出范围，应用参数失败！</translation>
    </message>
    <message>
        <source>Apply paras failed!</source>
        <comment>62152</comment>
        <translation>应用参数失败！</translation>
    </message>
    <message>
        <source>[WARNING]Get correct paras from vek card failed!</source>
        <comment>62153</comment>
        <translation>[警告]从VEK控制卡获取校正参数失败！</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <comment>62154</comment>
        <translation>请输入一个整数。</translation>
    </message>
    <message>
        <source>Please enter an unsigned integer.</source>
        <comment>62155</comment>
        <translation>请输入一个无符号整数。</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <comment>62156</comment>
        <translation>请输入一个数字。</translation>
    </message>
    <message>
        <source>%1: the controller has drawn the figure.</source>
        <comment>62157</comment>
        <translation>%1：控制器已画完图形。</translation>
    </message>
    <message>
        <source>%1: stopped waiting; the controller may still be drawing.</source>
        <comment>62158</comment>
        <translation>%1：已停止等待，控制器可能仍在绘图。</translation>
    </message>
    <message>
        <source>Move/straight line test</source>
        <comment>62160</comment>
        <translation>移动/直线测试</translation>
    </message>
    <message>
        <source>Rectangle test</source>
        <comment>62161</comment>
        <translation>矩形测试</translation>
    </message>
    <message>
        <source>Circle test</source>
        <comment>62162</comment>
        <translation>圆测试</translation>
    </message>
    <message>
        <source>Cross test</source>
        <comment>62163</comment>
        <translation>十字测试</translation>
    </message>
    <message>
        <source>Direction test</source>
        <comment>62164</comment>
        <translation>方向测试</translation>
    </message>
    <message>
        <source>Read CS%1 from the controller.</source>
        <comment>62166</comment>
        <translation>已从控制器读取 CS%1。</translation>
    </message>
    <message>
        <source>Offline: nothing was read from the controller.</source>
        <comment>62167</comment>
        <translation>离线：未从控制器读取任何数据。</translation>
    </message>
    <message>
        <source>Galvanometer modes of motors 1 to 12 set back to 1.</source>
        <comment>62168</comment>
        <translation>电机1至12的振镜模式已恢复为1。</translation>
    </message>
    <message>
        <source>Correction parameters of %1 tables saved to %2.</source>
        <comment>62169</comment>
        <translation>%1 个表的校正参数已保存到 %2。</translation>
    </message>
    <message>
        <source>Table %1 could not be read from the controller: nothing was saved.</source>
        <comment>62170</comment>
        <translation>无法从控制器读取第 %1 号表：未保存任何内容。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <comment>62171</comment>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Correction parameters of %1 tables loaded from %2 and applied.</source>
        <comment>62172</comment>
        <translation>已从 %2 载入 %1 个表的校正参数并已应用。</translation>
    </message>
    <message>
        <source>%1 could not be opened: nothing was loaded.</source>
        <comment>62173</comment>
        <translation>无法打开 %1：未载入任何内容。</translation>
    </message>
    <message>
        <source>%1 holds no SGCP line: nothing was loaded.</source>
        <comment>62174</comment>
        <translation>%1 中没有 SGCP 行：未载入任何内容。</translation>
    </message>
    <message>
        <source>%1 is larger than 64 KiB: nothing was loaded.</source>
        <comment>62175</comment>
        <translation>%1 大于 64 KiB：未载入任何内容。</translation>
    </message>
    <message>
        <source>%1, line %2: not an SGCP command. Nothing was loaded.</source>
        <comment>62176</comment>
        <translation>%1，第 %2 行：不是 SGCP 命令。未载入任何内容。</translation>
    </message>
    <message>
        <source>%1, line %2: the table number is missing or not 1 to 8. Nothing was loaded.</source>
        <comment>62177</comment>
        <translation>%1，第 %2 行：表编号缺失或不在 1 至 8 之间。未载入任何内容。</translation>
    </message>
    <message>
        <source>%1, line %2: the table is given a second time. Nothing was loaded.</source>
        <comment>62178</comment>
        <translation>%1，第 %2 行：该表重复出现。未载入任何内容。</translation>
    </message>
    <message>
        <source>%1, line %2: an item is not a known key followed by a number, or a key is repeated. Nothing was loaded.</source>
        <comment>62179</comment>
        <translation>%1，第 %2 行：某项不是已知键加数字，或键重复。未载入任何内容。</translation>
    </message>
    <message>
        <source>%1, line %2: a value lies outside its range. Nothing was loaded.</source>
        <comment>62180</comment>
        <translation>%1，第 %2 行：某个值超出其范围。未载入任何内容。</translation>
    </message>
    <message>
        <source>Table %1 could not be written to the controller: loading stopped there.</source>
        <comment>62181</comment>
        <translation>第 %1 号表无法写入控制器：载入在此停止。</translation>
    </message>
    <message>
        <source>Correction parameters (*.txt);;All files (*)</source>
        <comment>62182</comment>
        <translation>校正参数 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Galvanometer correction: %1</source>
        <comment>62183</comment>
        <translation>振镜校正：%1</translation>
    </message>
    <message>
        <source>Galvanometer correction refused: %1</source>
        <comment>62184</comment>
        <translation>振镜校正被拒绝：%1</translation>
    </message>
    <message>
        <source>%1: the controller is drawing...</source>
        <comment>62185</comment>
        <translation>%1：控制器正在绘图……</translation>
    </message>
    <message>
        <source>Settings remembered in %1.</source>
        <comment>62186</comment>
        <translation>设置已保存到 %1。</translation>
    </message>
    <message>
        <source>Written to the controller and saved to its flash.</source>
        <comment>62187</comment>
        <translation>已写入控制器并保存到其闪存。</translation>
    </message>
    <message>
        <source>Applied: %1</source>
        <comment>62188</comment>
        <translation>已应用：%1</translation>
    </message>
    <message>
        <source>Table %1 applied and saved to the controller&apos;s flash.</source>
        <comment>62189</comment>
        <translation>第 %1 号表已应用并保存到控制器闪存。</translation>
    </message>
    <message>
        <source>Default values shown; nothing was sent.</source>
        <comment>62190</comment>
        <translation>已显示默认值；未发送任何内容。</translation>
    </message>
    <message>
        <source>%1: offline, nothing was drawn.</source>
        <comment>62191</comment>
        <translation>%1：离线，未绘图。</translation>
    </message>
</context>
<context>
    <name>CGalvoControlDlg</name>
    <message>
        <source>Galvanometer Settings Interface</source>
        <translation>振镜设置界面</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>(1~16)</source>
        <translation>(1~16)</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>X/Y coordinate exchange</source>
        <translation>X/Y坐标交换</translation>
    </message>
    <message>
        <source>Coordinate:</source>
        <translation>坐标系：</translation>
    </message>
    <message>
        <source>(1~4)</source>
        <translation>(1~4)</translation>
    </message>
    <message>
        <source>Galvo type:</source>
        <translation>振镜类型：</translation>
    </message>
    <message>
        <source>count/mm</source>
        <translation>count/mm</translation>
    </message>
    <message>
        <source>X axis subdivision ratio:</source>
        <translation>X轴细分比：</translation>
    </message>
    <message>
        <source>Y axis subdivision ratio:</source>
        <translation>Y轴细分比：</translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>mm/s</source>
        <translation>mm/s</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Test/Save</source>
        <translation>测试/保存</translation>
    </message>
    <message>
        <source>Target position X(Circle Center X-Axis):</source>
        <translation>目标位置X(圆心X轴)：</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>频率：</translation>
    </message>
    <message>
        <source>Khz</source>
        <translation>KHz</translation>
    </message>
    <message>
        <source>Target position Y(Circle Center Y-Axis):</source>
        <translation>目标位置Y(圆心Y轴)：</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>功率：</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Side length or circle diameter:</source>
        <translation>边长或圆直径：</translation>
    </message>
    <message>
        <source>Jump delay:</source>
        <translation>跳转延时：</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>Open Laser</source>
        <translation>开激光</translation>
    </message>
    <message>
        <source>Mark delay:</source>
        <translation>标刻延时：</translation>
    </message>
    <message>
        <source>Laser on delay:</source>
        <translation>开光延时：</translation>
    </message>
    <message>
        <source>Laser off delay:</source>
        <translation>关光延时：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>CGalvoCorrectDialog</name>
    <message>
        <source>Galvanometer correction parameters (SGCP)</source>
        <translation>振镜校正参数（SGCP）</translation>
    </message>
    <message>
        <source>Table number and direction</source>
        <translation>补偿表编号选择&amp;&amp;方向校正</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>编    号 ：</translation>
    </message>
    <message>
        <source>Swap X/Y axes</source>
        <translation>交换X/Y轴</translation>
    </message>
    <message>
        <source>Reverse X axis</source>
        <translation>X轴反向</translation>
    </message>
    <message>
        <source>Reverse Y axis</source>
        <translation>Y轴反向</translation>
    </message>
    <message>
        <source>Deformation correction</source>
        <translation>变形校正</translation>
    </message>
    <message>
        <source>Laser focal length:</source>
        <translation>激光焦距：</translation>
    </message>
    <message>
        <source>Box size X:</source>
        <translation>BOX尺寸 X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Galvo raw X-</source>
        <translation>振镜原始X-</translation>
    </message>
    <message>
        <source>Galvo raw X+</source>
        <translation>振镜原始X+</translation>
    </message>
    <message>
        <source>Galvo raw Y-</source>
        <translation>振镜原始Y-</translation>
    </message>
    <message>
        <source>Galvo raw Y+</source>
        <translation>振镜原始Y+</translation>
    </message>
    <message>
        <source>Scale correction:
(0.5~1.5)</source>
        <translation>比例校正：
(0.5~1.5)</translation>
    </message>
    <message>
        <source>Distortion correction:
(-5.0~5.0)</source>
        <translation>畸变校正：
(-5.0~5.0)</translation>
    </message>
    <message>
        <source>Gradient correction:
(-0.1~0.1)</source>
        <translation>梯度校正：
(-0.1~0.1)</translation>
    </message>
    <message>
        <source>Correction command</source>
        <translation>校正命令</translation>
    </message>
    <message>
        <source>Load from file...</source>
        <translation>从文件载入...</translation>
    </message>
    <message>
        <source>Save to file...</source>
        <translation>保存到文件...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Save correction parameters</source>
        <translation>保存校正参数</translation>
    </message>
    <message>
        <source>Load correction parameters</source>
        <translation>载入校正参数</translation>
    </message>
</context>
<context>
    <name>IoTexts</name>
    <message>
        <source>Query status failure!</source>
        <comment>31072</comment>
        <translation>查询状态失败！</translation>
    </message>
    <message>
        <source>Failure of the output set!</source>
        <comment>31073</comment>
        <translation>输出设置失败！</translation>
    </message>
    <message>
        <source>Query general output IO status failure!</source>
        <comment>31074</comment>
        <translation>查询通用输出IO状态失败！</translation>
    </message>
    <message>
        <source>Query extension output IO status failed!</source>
        <comment>31075</comment>
        <translation>查询扩展输出IO状态失败！</translation>
    </message>
    <message>
        <source>Query general input IO status failure!</source>
        <comment>31076</comment>
        <translation>查询通用输入IO状态失败！</translation>
    </message>
    <message>
        <source>Query low 32-bit extension input IO status failure!</source>
        <comment>31077</comment>
        <translation>查询低32位扩展输入IO状态失败！</translation>
    </message>
    <message>
        <source>Query high 32-bit extension input IO status failure!</source>
        <comment>31208</comment>
        <translation>查询高32位扩展输入IO状态失败！</translation>
    </message>
    <message>
        <source>Testing...</source>
        <comment>31078</comment>
        <translation>正在测试...</translation>
    </message>
    <message>
        <source>Stop testing!</source>
        <comment>31079</comment>
        <translation>停止测试！</translation>
    </message>
    <message>
        <source>Failure of the output set!</source>
        <comment>31080</comment>
        <translation>输出设置失败！</translation>
    </message>
    <message>
        <source>Query status failure!</source>
        <comment>31081</comment>
        <translation>查询状态失败！</translation>
    </message>
    <message>
        <source>Be tall and correct!</source>
        <comment>31082</comment>
        <translation>高电平正确！</translation>
    </message>
    <message>
        <source>High error!</source>
        <comment>31083</comment>
        <translation>高电平错误！</translation>
    </message>
    <message>
        <source>Low right!</source>
        <comment>31084</comment>
        <translation>低电平正确！</translation>
    </message>
    <message>
        <source>Low error!</source>
        <comment>31085</comment>
        <translation>低电平错误！</translation>
    </message>
    <message>
        <source>Better!</source>
        <comment>31086</comment>
        <translation>正确！</translation>
    </message>
    <message>
        <source>Wrong!</source>
        <comment>31087</comment>
        <translation>错误！</translation>
    </message>
    <message>
        <source>Exit test!</source>
        <comment>31192</comment>
        <translation>退出测试！</translation>
    </message>
    <message>
        <source>return Value:</source>
        <comment>33421</comment>
        <translation>返回值：</translation>
    </message>
    <message>
        <source>查询扩展输出IO状态失败！</source>
        <comment>-1601</comment>
        <translation>查询扩展输出IO状态失败！</translation>
    </message>
    <message>
        <source>查询状态失败！</source>
        <comment>-1602</comment>
        <translation>查询状态失败！</translation>
    </message>
    <message>
        <source>输出设置失败！</source>
        <comment>-1603</comment>
        <translation>输出设置失败！</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>-1610</comment>
        <translation>错误</translation>
    </message>
    <message>
        <source>The test did not start: its worker thread could not be started (%1).</source>
        <comment>-1611</comment>
        <translation>测试未启动：无法启动测试的工作线程（%1）。</translation>
    </message>
    <message>
        <source>Channel %1 set to %2 V.</source>
        <comment>-1612</comment>
        <translation>通道%1已设为 %2 V。</translation>
    </message>
    <message>
        <source>Channel %1 was not set: the controller did not take &quot;%2&quot;.</source>
        <comment>-1613</comment>
        <translation>通道%1未设置：控制器未接受“%2”。</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <comment>-1614</comment>
        <translation>请输入一个数字。</translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>-1615</comment>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>CIOStatusDlg</name>
    <message>
        <source>I/O Input status</source>
        <translation>I/O输入状态</translation>
    </message>
    <message>
        <source>Common I/O Input(GPIN)</source>
        <translation>通用I/O输入(GPIN)</translation>
    </message>
    <message>
        <source>Extend I/O Input low 32-bit(EXIN L32)</source>
        <translation>扩展I/O输入低32位(EXIN L32)</translation>
    </message>
    <message>
        <source>Extend I/O Input high 32-bit(EXIN H32)</source>
        <translation>扩展I/O输入高32位(EXIN H32)</translation>
    </message>
    <message>
        <source>Red represents a signal state</source>
        <translation>红色表示有信号状态</translation>
    </message>
    <message>
        <source>Green is no signal state</source>
        <translation>绿色表示无信号状态</translation>
    </message>
    <message>
        <source>bit %1~%2:</source>
        <translation>位 %1~%2：</translation>
    </message>
</context>
<context>
    <name>CIOControlDlg</name>
    <message>
        <source>IO Output control</source>
        <translation>IO输出控制</translation>
    </message>
    <message>
        <source>Generic IO output(GPOUT)</source>
        <translation>通用IO输出(GPOUT)</translation>
    </message>
    <message>
        <source>Extended IO output low 32 bits(EXOUT L32)</source>
        <translation>扩展IO输出低32位(EXOUT L32)</translation>
    </message>
    <message>
        <source>Extended IO output high 32 bits(EXOUT H24)</source>
        <translation>扩展IO输出高32位(EXOUT H24)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Loop-back Test...</source>
        <translation>回环测试...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>bit %1</source>
        <translation>位 %1</translation>
    </message>
    <message>
        <source>bit xx</source>
        <translation>位 xx</translation>
    </message>
    <message>
        <source>Press the output signal switch</source>
        <translation>按下为输出有信号状态</translation>
    </message>
    <message>
        <source>Bounce off the output signal state</source>
        <translation>弹起为输出无信号状态</translation>
    </message>
</context>
<context>
    <name>CIOTestDlg</name>
    <message>
        <source>Extend I/O test Window</source>
        <translation>扩展I/O测试窗口</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Write Test</source>
        <translation>写测试</translation>
    </message>
    <message>
        <source>Read Test</source>
        <translation>读测试</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Delay time:</source>
        <translation>延时：</translation>
    </message>
    <message>
        <source>(ms)</source>
        <translation>(毫秒)</translation>
    </message>
    <message>
        <source>Success:</source>
        <translation>成功：</translation>
    </message>
    <message>
        <source>Fail:</source>
        <translation>失败：</translation>
    </message>
</context>
<context>
    <name>CAnalogInputDlg</name>
    <message>
        <source>Analog Voltage Input</source>
        <translation>模拟电压输入</translation>
    </message>
    <message>
        <source>Standard Analog Input(*AI1~4)</source>
        <translation>标准模拟输入(*AI1~4)</translation>
    </message>
    <message>
        <source>High accuracy Analog Input(*EAI1~8)</source>
        <translation>高精度模拟输入(*EAI1~8)</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>channel%1:</source>
        <translation>通道%1：</translation>
    </message>
</context>
<context>
    <name>CAnalogOutputDlg</name>
    <message>
        <source>Analog Voltage Output</source>
        <translation>模拟电压输出</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>channel%1:</source>
        <translation>通道%1：</translation>
    </message>
</context>
<context>
    <name>LaserTexts</name>
    <message>
        <source>The empty ratio shall not be lower than the lowest! Air ratio</source>
        <comment>31092</comment>
        <translation>占空比不能低于最小值！</translation>
    </message>
    <message>
        <source>The null ratio is failed, please reset!</source>
        <comment>31093</comment>
        <translation>占空比设置失败，请重新设置！</translation>
    </message>
    <message>
        <source>The empty ratio cannot be above the maximum! The air ratio</source>
        <comment>31094</comment>
        <translation>占空比不能高于最大值！</translation>
    </message>
    <message>
        <source>Tip: channel 1 opens successfully!</source>
        <comment>31095</comment>
        <translation>提示：通道1打开成功！</translation>
    </message>
    <message>
        <source>Tip: channel 1 opens the failure!</source>
        <comment>31096</comment>
        <translation>提示：通道1打开失败！</translation>
    </message>
    <message>
        <source>Tip: channel 2 opens successfully!</source>
        <comment>31097</comment>
        <translation>提示：通道2打开成功！</translation>
    </message>
    <message>
        <source>Tip: channel 2 opens the failure!</source>
        <comment>31098</comment>
        <translation>提示：通道2打开失败！</translation>
    </message>
    <message>
        <source>Duty ratio</source>
        <comment>31099</comment>
        <translation>占空比</translation>
    </message>
    <message>
        <source>Tip: channel 1 closes success!</source>
        <comment>31100</comment>
        <translation>提示：通道1关闭成功！</translation>
    </message>
    <message>
        <source>Tip: channel 1 closes and fails!</source>
        <comment>31101</comment>
        <translation>提示：通道1关闭失败！</translation>
    </message>
    <message>
        <source>Tip: channel 2 closes success!</source>
        <comment>31102</comment>
        <translation>提示：通道2关闭成功！</translation>
    </message>
    <message>
        <source>Tip: channel 2 closes and fails!</source>
        <comment>31103</comment>
        <translation>提示：通道2关闭失败！</translation>
    </message>
    <message>
        <source>Tip: open success!</source>
        <comment>31104</comment>
        <translation>提示：打开成功！</translation>
    </message>
    <message>
        <source>Tip: open the failure!</source>
        <comment>31105</comment>
        <translation>提示：打开失败！</translation>
    </message>
    <message>
        <source>Tip: close success!</source>
        <comment>31106</comment>
        <translation>提示：关闭成功！</translation>
    </message>
    <message>
        <source>Tip: close failure!</source>
        <comment>31107</comment>
        <translation>提示：关闭失败！</translation>
    </message>
    <message>
        <source>Save failure!</source>
        <comment>31132</comment>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Save success!&#xd;
</source>
        <comment>31133</comment>
        <translation>保存成功！&#xd;
</translation>
    </message>
    <message>
        <source>Illegal data!</source>
        <comment>33430</comment>
        <translation>非法数据！</translation>
    </message>
    <message>
        <source>Welcome to the mopa fiber optic laser controller!</source>
        <comment>31038</comment>
        <translation>欢迎使用MOPA光纤激光器控制器！</translation>
    </message>
    <message>
        <source>Initialization set success!</source>
        <comment>31039</comment>
        <translation>初始化设置成功！</translation>
    </message>
    <message>
        <source>Minimum is lower than the minimum, use the minimum!</source>
        <comment>31043</comment>
        <translation>占空比低于最小值，使用最小值！</translation>
    </message>
    <message>
        <source>Maximum of empty ratio exceeds the maximum, please use the maximum!</source>
        <comment>31044</comment>
        <translation>占空比超过最大值，请使用最大值！</translation>
    </message>
    <message>
        <source>The null ratio is failed, please reset!</source>
        <comment>31045</comment>
        <translation>占空比设置失败，请重新设置！</translation>
    </message>
    <message>
        <source>The power is below the minimum, use the minimum!</source>
        <comment>31046</comment>
        <translation>功率低于最小值，使用最小值！</translation>
    </message>
    <message>
        <source>Power exceeds the maximum, please use the maximum!</source>
        <comment>31047</comment>
        <translation>功率超过最大值，请使用最大值！</translation>
    </message>
    <message>
        <source>Failure of power setting, please reset!</source>
        <comment>31048</comment>
        <translation>功率设置失败，请重新设置！</translation>
    </message>
    <message>
        <source>A key Settings success!</source>
        <comment>31049</comment>
        <translation>一键设置成功！</translation>
    </message>
    <message>
        <source>Stop and open!</source>
        <comment>31050</comment>
        <translation>急停已打开！</translation>
    </message>
    <message>
        <source>Stop and shut up!</source>
        <comment>31051</comment>
        <translation>急停已关闭！</translation>
    </message>
    <message>
        <source>The main oscillator is set open!</source>
        <comment>31052</comment>
        <translation>主振荡器已打开！</translation>
    </message>
    <message>
        <source>The main oscillator is closed!</source>
        <comment>31053</comment>
        <translation>主振荡器已关闭！</translation>
    </message>
    <message>
        <source>Power amplifier Settings open!</source>
        <comment>31054</comment>
        <translation>功率放大器已打开！</translation>
    </message>
    <message>
        <source>The power amplifier is closed!</source>
        <comment>31055</comment>
        <translation>功率放大器已关闭！</translation>
    </message>
    <message>
        <source>The frequency and the empty ratio set success!</source>
        <comment>31056</comment>
        <translation>频率和占空比设置成功！</translation>
    </message>
    <message>
        <source>Power and pulse width set success!</source>
        <comment>31057</comment>
        <translation>功率和脉宽设置成功！</translation>
    </message>
    <message>
        <source>Duty cycle</source>
        <comment>57364</comment>
        <translation>占空比</translation>
    </message>
    <message>
        <source>Power</source>
        <comment>57365</comment>
        <translation>功率</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>57366</comment>
        <translation>打开</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>57367</comment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Failed: no reply to the query</source>
        <comment>57370</comment>
        <translation>查询失败：查询无应答</translation>
    </message>
    <message>
        <source>Failed: this controller does not support the query</source>
        <comment>57371</comment>
        <translation>查询失败：控制器不支持该查询</translation>
    </message>
    <message>
        <source>None VerSion Supprot: the controller did not answer the height adjuster query.</source>
        <comment>61900</comment>
        <translation>版本不支持：控制器未应答调高器查询。</translation>
    </message>
    <message>
        <source>The file was created and the data written!</source>
        <comment>61901</comment>
        <translation>文件已成功创建并写入数据！</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>61902</comment>
        <translation>信息</translation>
    </message>
    <message>
        <source>The file cannot be opened for writing!</source>
        <comment>61903</comment>
        <translation>无法打开文件进行写入！</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>61904</comment>
        <translation>错误</translation>
    </message>
    <message>
        <source>Auto query paused: the controller does not answer.</source>
        <comment>61905</comment>
        <translation>自动查询已暂停：控制器无应答。</translation>
    </message>
    <message>
        <source>Auto query waits: the link is offline.</source>
        <comment>61906</comment>
        <translation>自动查询等待中：连接处于离线模式。</translation>
    </message>
    <message>
        <source>The height adjuster parameters were not read (no reply from the controller): no file was written.</source>
        <comment>61907</comment>
        <translation>未读到调高器参数（控制器无应答）：未写入文件。</translation>
    </message>
    <message>
        <source>Save the height adjuster parameters</source>
        <comment>61908</comment>
        <translation>保存调高器参数</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <comment>61909</comment>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <comment>61910</comment>
        <translation>请输入一个数字。</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <comment>61911</comment>
        <translation>请输入一个整数。</translation>
    </message>
    <message>
        <source>Tip: channel %1 is on for %2 ms.</source>
        <comment>61912</comment>
        <translation>提示：通道%1 已打开，保持 %2 毫秒。</translation>
    </message>
    <message>
        <source>Tip: channel %1 switched off after %2 ms.</source>
        <comment>61913</comment>
        <translation>提示：通道%1 已在 %2 毫秒后关闭。</translation>
    </message>
    <message>
        <source>Tip: channel %1 switched off: the window was closed.</source>
        <comment>61914</comment>
        <translation>提示：窗口已关闭，通道%1 已关闭。</translation>
    </message>
    <message>
        <source>Channel %1 could not be switched off: the controller does not answer. It is switched off as soon as the controller answers again.</source>
        <comment>61915</comment>
        <translation>通道%1 无法关闭：控制器无应答。控制器恢复应答后将立即关闭。</translation>
    </message>
    <message>
        <source>Tip: channel %1 switched off now that the controller answers again.</source>
        <comment>61916</comment>
        <translation>提示：控制器已恢复应答，通道%1 已关闭。</translation>
    </message>
    <message>
        <source>Tip: offline, channel %1 was not driven.</source>
        <comment>61917</comment>
        <translation>提示：离线模式，通道%1 未被驱动。</translation>
    </message>
    <message>
        <source>The controller did not answer: %1</source>
        <comment>61918</comment>
        <translation>控制器未应答：%1</translation>
    </message>
</context>
<context>
    <name>CLaserControlDlg</name>
    <message>
        <source>Common Laser Control</source>
        <translation>普通激光控制</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>通道1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>通道2</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Execution results</source>
        <translation>执行结果</translation>
    </message>
    <message>
        <source>Please press the key</source>
        <translation>请按键操作</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Standard PWM control</source>
        <translation>标准PWM控制</translation>
    </message>
    <message>
        <source>Enable FirstPulseKiller </source>
        <translation>启用首脉冲抑制</translation>
    </message>
    <message>
        <source>% of period</source>
        <translation>占周期百分比</translation>
    </message>
    <message>
        <source>Sent as percent of the PWM period</source>
        <translation>以PWM周期的百分比发送</translation>
    </message>
    <message>
        <source>Frequency(KHz):</source>
        <translation>频率(KHz)：</translation>
    </message>
    <message>
        <source>Time(ms):</source>
        <translation>时间(ms)：</translation>
    </message>
    <message>
        <source>Duty ratio(%):</source>
        <translation>占空比(%)：</translation>
    </message>
    <message>
        <source>Pulse width(us):</source>
        <translation>脉宽(us)：</translation>
    </message>
    <message>
        <source>FPK start pulse(us):</source>
        <translation>FPK起始脉宽(us)：</translation>
    </message>
    <message>
        <source>FPK pulse increment(us):</source>
        <translation>FPK脉宽增量(us)：</translation>
    </message>
    <message>
        <source>Open Laser</source>
        <translation>打开激光</translation>
    </message>
    <message>
        <source>Close Laser</source>
        <translation>关闭激光</translation>
    </message>
    <message>
        <source>Keep Laser</source>
        <translation>保持激光</translation>
    </message>
    <message>
        <source>Advanced PWM Cotrol</source>
        <translation>高级PWM控制</translation>
    </message>
    <message>
        <source>H_A:</source>
        <translation>H_A：</translation>
    </message>
    <message>
        <source>L_A:</source>
        <translation>L_A：</translation>
    </message>
    <message>
        <source>DELAY_A:</source>
        <translation>DELAY_A：</translation>
    </message>
    <message>
        <source>AB_NUM:</source>
        <translation>AB_NUM：</translation>
    </message>
    <message>
        <source>H_B:</source>
        <translation>H_B：</translation>
    </message>
    <message>
        <source>L_B:</source>
        <translation>L_B：</translation>
    </message>
</context>
<context>
    <name>CFiberLaserCtrlDlg</name>
    <message>
        <source>MOPA Fiber laser control</source>
        <translation>MOPA光纤激光器控制</translation>
    </message>
    <message>
        <source>Channel :</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Channel1</source>
        <translation>通道1</translation>
    </message>
    <message>
        <source>Channel2</source>
        <translation>通道2</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Settings frequency</source>
        <translation>频率设置</translation>
    </message>
    <message>
        <source>Frequency(Khz):</source>
        <translation>频率(KHz)：</translation>
    </message>
    <message>
        <source>Duty radto(%):</source>
        <translation>占空比(%)：</translation>
    </message>
    <message>
        <source>Settings power</source>
        <translation>功率设置</translation>
    </message>
    <message>
        <source>Power(w):</source>
        <translation>功率(W)：</translation>
    </message>
    <message>
        <source>(0~255/W)</source>
        <translation>(0~255/W)</translation>
    </message>
    <message>
        <source>Q Pulse width(ns):</source>
        <translation>Q脉宽(ns)：</translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>Main oscillator:</source>
        <translation>主振荡器：</translation>
    </message>
    <message>
        <source>Power amplifier:</source>
        <translation>功率放大器：</translation>
    </message>
    <message>
        <source>Stop:</source>
        <translation>急停：</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>One key Settings</source>
        <translation>一键设置</translation>
    </message>
</context>
<context>
    <name>CLightControl</name>
    <message>
        <source>Light Control</source>
        <translation>光源控制</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>通道1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>通道2</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Frequency(KHz):</source>
        <translation>频率(KHz)：</translation>
    </message>
    <message>
        <source>Duty ratio(%):</source>
        <translation>占空比(%)：</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Open Light</source>
        <translation>打开光源</translation>
    </message>
    <message>
        <source>Close Light</source>
        <translation>关闭光源</translation>
    </message>
    <message>
        <source>Save Setting</source>
        <translation>保存设置</translation>
    </message>
</context>
<context>
    <name>CapacitancefrequencyDlg</name>
    <message>
        <source>Frequency of the capacitor of the adjuster</source>
        <translation>调高器电容频率</translation>
    </message>
    <message>
        <source>query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>auto_query</source>
        <translation>自动查询</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>频率：</translation>
    </message>
</context>
<context>
    <name>HeightAdjusterDlg</name>
    <message>
        <source>Height adjuster parameter upload</source>
        <translation>调高器参数上传</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Reference value:</source>
        <translation>参考值：</translation>
    </message>
</context>
<context>
    <name>CCadView</name>
    <message>
        <source>Distance %1   dX %2   dY %3</source>
        <translation>距离 %1   dX %2   dY %3</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>PlotTexts</name>
    <message>
        <source>Line %1 is neither a header nor a sample line: the %2 samples before it are plotted.</source>
        <comment>-7104</comment>
        <translation>第 %1 行既不是标题行也不是采样行：已绘制其前的 %2 个采样点。</translation>
    </message>
    <message>
        <source>An axis scale is 0 (A=%1, B=%2 counts/mm): the plot shows counts instead of mm.</source>
        <comment>-7106</comment>
        <translation>轴比例为 0（A=%1，B=%2 脉冲/mm）：绘图以脉冲而非 mm 显示。</translation>
    </message>
    <message>
        <source>The file is longer than %1 bytes: only its beginning was imported.</source>
        <comment>-7107</comment>
        <translation>文件超过 %1 字节：只导入了其开头部分。</translation>
    </message>
    <message>
        <source>Upload failure!</source>
        <comment>31015</comment>
        <translation>上传失败！</translation>
    </message>
    <message>
        <source>The data is too big!</source>
        <comment>31194</comment>
        <translation>数据太大！</translation>
    </message>
    <message>
        <source>Save data success!</source>
        <comment>31195</comment>
        <translation>保存数据成功！</translation>
    </message>
    <message>
        <source>Import data failed!</source>
        <comment>31201</comment>
        <translation>导入数据失败！</translation>
    </message>
    <message>
        <source>Uploaded %1 bytes of gathered data.</source>
        <comment>-7101</comment>
        <translation>已上传 %1 字节的采集数据。</translation>
    </message>
    <message>
        <source>Plotted %1 samples.</source>
        <comment>-7102</comment>
        <translation>已绘制 %1 个采样点。</translation>
    </message>
    <message>
        <source>Cancelled; the plot shows what it showed before.</source>
        <comment>-7103</comment>
        <translation>已取消；绘图保持原样。</translation>
    </message>
    <message>
        <source>Only the first %1 samples are plotted.</source>
        <comment>-7105</comment>
        <translation>只绘制了前 %1 个采样点。</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <comment>-7108</comment>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Nothing to export yet: plot the data first.</source>
        <comment>-7109</comment>
        <translation>尚无可导出的内容：请先绘图。</translation>
    </message>
    <message>
        <source>Samples saved as CSV: %1</source>
        <comment>-7110</comment>
        <translation>采样数据已保存为 CSV：%1</translation>
    </message>
    <message>
        <source>Plot saved: %1</source>
        <comment>-7111</comment>
        <translation>绘图已保存：%1</translation>
    </message>
    <message>
        <source>Uploading the gathered data...</source>
        <comment>-7112</comment>
        <translation>正在上传采集数据……</translation>
    </message>
    <message>
        <source>Reading the samples...</source>
        <comment>-7113</comment>
        <translation>正在读取采样数据……</translation>
    </message>
    <message>
        <source>Drawing the curves...</source>
        <comment>-7114</comment>
        <translation>正在绘制曲线……</translation>
    </message>
    <message>
        <source>Writing the CSV file...</source>
        <comment>-7115</comment>
        <translation>正在写入 CSV 文件……</translation>
    </message>
    <message>
        <source>Estimated delays: axis 1 %1 ms, axis 2 %2 ms.</source>
        <comment>-7116</comment>
        <translation>估算的延时：轴 1 %1 ms，轴 2 %2 ms。</translation>
    </message>
    <message>
        <source>No gathered data: upload or import it first.</source>
        <comment>-7117</comment>
        <translation>没有采集数据：请先上传或导入。</translation>
    </message>
    <message>
        <source>Still busy: wait for it to finish or cancel it.</source>
        <comment>-7118</comment>
        <translation>仍在处理中：请等待完成或取消。</translation>
    </message>
    <message>
        <source>Upload cancelled: its data is dropped when it arrives.</source>
        <comment>-7119</comment>
        <translation>上传已取消：数据到达后将被丢弃。</translation>
    </message>
    <message>
        <source>Imported %1 bytes from %2.</source>
        <comment>-7120</comment>
        <translation>已从 %2 导入 %1 字节。</translation>
    </message>
    <message>
        <source>count</source>
        <comment>-7121</comment>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>-7122</comment>
        <translation>mm</translation>
    </message>
    <message>
        <source>ms</source>
        <comment>-7123</comment>
        <translation>ms</translation>
    </message>
    <message>
        <source>count/s</source>
        <comment>-7124</comment>
        <translation>脉冲/s</translation>
    </message>
    <message>
        <source>mm/s</source>
        <comment>-7125</comment>
        <translation>mm/s</translation>
    </message>
    <message>
        <source>count/s²</source>
        <comment>-7126</comment>
        <translation>脉冲/s²</translation>
    </message>
    <message>
        <source>mm/s²</source>
        <comment>-7127</comment>
        <translation>mm/s²</translation>
    </message>
    <message>
        <source>PlotData Files (*.txt);;All Files (*)</source>
        <comment>-7128</comment>
        <translation>PlotData 文件 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;All Files (*)</source>
        <comment>-7129</comment>
        <translation>CSV 文件 (*.csv);;所有文件 (*)</translation>
    </message>
    <message>
        <source>PNG Images (*.png);;All Files (*)</source>
        <comment>-7130</comment>
        <translation>PNG 图像 (*.png);;所有文件 (*)</translation>
    </message>
    <message>
        <source>SVG Drawings (*.svg);;All Files (*)</source>
        <comment>-7131</comment>
        <translation>SVG 图形 (*.svg);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Export data</source>
        <comment>-7132</comment>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Import data</source>
        <comment>-7133</comment>
        <translation>导入数据</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <comment>-7134</comment>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>Export image</source>
        <comment>-7135</comment>
        <translation>导出图像</translation>
    </message>
    <message>
        <source>Pick two points in the plot.</source>
        <comment>-7136</comment>
        <translation>请在绘图中拾取两个点。</translation>
    </message>
    <message>
        <source>Distance: %1</source>
        <comment>-7137</comment>
        <translation>距离：%1</translation>
    </message>
</context>
<context>
    <name>CPlotDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>X-axis:</source>
        <translation>X 轴：</translation>
    </message>
    <message>
        <source>Y-axis:</source>
        <translation>Y 轴：</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Upload data</source>
        <translation>上传数据</translation>
    </message>
    <message>
        <source>Export data</source>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Import data</source>
        <translation>导入数据</translation>
    </message>
    <message>
        <source>vertical axis2:</source>
        <translation>纵轴2：</translation>
    </message>
    <message>
        <source>horizontal axis2</source>
        <translation>横轴2</translation>
    </message>
    <message>
        <source>vertical axis1:</source>
        <translation>纵轴1：</translation>
    </message>
    <message>
        <source>green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>horizontal axis1:</source>
        <translation>横轴1：</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Calculate Phase</source>
        <translation>计算相位</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Axis1</source>
        <translation>轴1</translation>
    </message>
    <message>
        <source>Axis2</source>
        <translation>轴2</translation>
    </message>
    <message>
        <source>Use Phase</source>
        <translation>使用相位</translation>
    </message>
    <message>
        <source>unit:</source>
        <translation>单位：</translation>
    </message>
    <message>
        <source>count</source>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Move sequence</source>
        <translation>运动方向</translation>
    </message>
    <message>
        <source>Different time</source>
        <translation>时间差</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>导出图像…</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>导出 CSV…</translation>
    </message>
    <message>
        <source>Tuning and test run</source>
        <translation>调参与试运行</translation>
    </message>
    <message>
        <source>Distance %1   dX %2   dY %3</source>
        <translation>距离 %1   dX %2   dY %3</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>CncTexts</name>
    <message>
        <source>Upload failure!</source>
        <comment>31015</comment>
        <translation>上传失败！</translation>
    </message>
    <message>
        <source>File selection was cancelled.</source>
        <comment>-3301</comment>
        <translation>已取消选择文件。</translation>
    </message>
    <message>
        <source>Failed to open file.</source>
        <comment>-3302</comment>
        <translation>打开文件失败。</translation>
    </message>
    <message>
        <source>Buffer markers are missing; please use correct data.</source>
        <comment>-3303</comment>
        <translation>缺少标识符，请使用正确数据。</translation>
    </message>
    <message>
        <source>Galvanometer buffer markers are missing; please use correct data.</source>
        <comment>-3304</comment>
        <translation>缺少振镜缓冲区标识符，请使用正确数据。</translation>
    </message>
    <message>
        <source>Motor buffer markers are missing; please use correct data.</source>
        <comment>-3305</comment>
        <translation>缺少电机缓冲区标识符，请使用正确数据。</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Text Files (*.txt)|*.txt|CNC Files (*.cnc)|*.cnc|Config Files (*.cfg)|*.cfg||</source>
        <comment>-3306</comment>
        <translation>所有文件 (*.*)|*.*|文本文件 (*.txt)|*.txt|CNC 文件 (*.cnc)|*.cnc|配置文件 (*.cfg)|*.cfg||</translation>
    </message>
    <message>
        <source>No motion programs: &quot;upload.cfg&quot; could not be read. Fetch the configuration with Upload/Download, then press refresh.</source>
        <comment>-3307</comment>
        <translation>没有运动程序：无法读取“upload.cfg”。请先通过上传/下载获取配置，再点击刷新。</translation>
    </message>
    <message>
        <source>The file is larger than 1 GB and was not read.</source>
        <comment>-3308</comment>
        <translation>文件大于 1 GB，未读取。</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <comment>-3309</comment>
        <translation>正在读取 %1...</translation>
    </message>
    <message>
        <source>Drawing %1 lines...</source>
        <comment>-3310</comment>
        <translation>正在绘制 %1 行...</translation>
    </message>
    <message>
        <source>Cancelled; the previous content is kept.</source>
        <comment>-3311</comment>
        <translation>已取消，保留原有内容。</translation>
    </message>
    <message>
        <source>Extents X %1 .. %2, Y %3 .. %4 (%5 x %6); machining %7, travel %8</source>
        <comment>-3312</comment>
        <translation>范围 X %1 .. %2，Y %3 .. %4（%5 x %6）；加工 %7，空跑 %8</translation>
    </message>
    <message>
        <source>%1 lines not understood, the first at line %2: %3</source>
        <comment>-3313</comment>
        <translation>%1 行无法识别，第一处在第 %2 行：%3</translation>
    </message>
    <message>
        <source>Nothing to draw: no segment between M1D/M1S and M2D/M2S markers.</source>
        <comment>-3314</comment>
        <translation>没有可绘制的内容：M1D/M1S 与 M2D/M2S 标识之间没有路径段。</translation>
    </message>
    <message>
        <source>CNC Code analysis</source>
        <comment>-3315</comment>
        <translation>CNC代码分析</translation>
    </message>
    <message>
        <source>%1 motion programs read from &quot;upload.cfg&quot;.</source>
        <comment>-3316</comment>
        <translation>已从“upload.cfg”读取 %1 个运动程序。</translation>
    </message>
    <message>
        <source>Distance %1 (dX %2, dY %3)</source>
        <comment>-3317</comment>
        <translation>距离 %1（dX %2，dY %3）</translation>
    </message>
</context>
<context>
    <name>MotionPaths</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>数据源</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Exercise programs</source>
        <translation>运动程序</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>LastCNC</source>
        <translation>最近CNC</translation>
    </message>
    <message>
        <source>upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Galvanometer </source>
        <translation>振镜</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>2D flight</source>
        <translation>二维飞行</translation>
    </message>
    <message>
        <source>filtrate</source>
        <translation>过滤</translation>
    </message>
    <message>
        <source>Machining paths</source>
        <translation>加工路径(红色)</translation>
    </message>
    <message>
        <source>Movement paths</source>
        <translation>空跑路径(绿色)</translation>
    </message>
    <message>
        <source>arrows</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>解析方式</translation>
    </message>
    <message>
        <source>M-word segments</source>
        <translation>M 代码分段</translation>
    </message>
    <message>
        <source>Standard G-code</source>
        <translation>标准 G 代码</translation>
    </message>
    <message>
        <source>paint</source>
        <translation>绘制</translation>
    </message>
    <message>
        <source>measure</source>
        <translation>测量</translation>
    </message>
</context>
<context>
    <name>VekTestTexts</name>
    <message>
        <source>Test complete!</source>
        <comment>31191</comment>
        <translation>测试完成！</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>31213</comment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Test</source>
        <comment>31214</comment>
        <translation>测试</translation>
    </message>
    <message>
        <source>Start Test Thread failed!</source>
        <comment>31215</comment>
        <translation>启动测试线程失败！</translation>
    </message>
    <message>
        <source>Open Program Buffer failed!</source>
        <comment>31216</comment>
        <translation>打开程序缓冲区失败！</translation>
    </message>
    <message>
        <source>User Stop!</source>
        <comment>31217</comment>
        <translation>用户停止！</translation>
    </message>
    <message>
        <source>Close Program buffer failed!</source>
        <comment>31218</comment>
        <translation>关闭程序缓冲区失败！</translation>
    </message>
    <message>
        <source>Open Test File failed!</source>
        <comment>31219</comment>
        <translation>打开测试文件失败！</translation>
    </message>
    <message>
        <source>Get CNC List Failed!</source>
        <comment>31220</comment>
        <translation>获取CNC列表失败！</translation>
    </message>
    <message>
        <source>All File(*.*)|*.*|</source>
        <comment>31221</comment>
        <translation>所有文件(*.*)|*.*|</translation>
    </message>
    <message>
        <source>Test Failed!</source>
        <comment>31222</comment>
        <translation>测试失败！</translation>
    </message>
    <message>
        <source>Failed to start the test timer!</source>
        <comment>57347</comment>
        <translation>启动测试定时器失败！</translation>
    </message>
    <message>
        <source>VEK TEST</source>
        <comment>-3201</comment>
        <translation>VEK 测试</translation>
    </message>
</context>
<context>
    <name>CVekTestDlg</name>
    <message>
        <source>Stop background query</source>
        <translation>停止后台查询</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Test settings</source>
        <translation>测试设置</translation>
    </message>
    <message>
        <source>Program buffer type:</source>
        <translation>程序缓冲区类型：</translation>
    </message>
    <message>
        <source>Repeat times:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>Test instruction</source>
        <translation>测试指令</translation>
    </message>
    <message>
        <source>Instruction file</source>
        <translation>指令文件</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Total transmission time (ms):</source>
        <translation>总传输时间(ms)：</translation>
    </message>
    <message>
        <source>Average transmission time (ms):</source>
        <translation>平均传输时间(ms)：</translation>
    </message>
    <message>
        <source>Total execution time (ms):</source>
        <translation>总执行时间(ms)：</translation>
    </message>
    <message>
        <source>Average execution time (ms):</source>
        <translation>平均执行时间(ms)：</translation>
    </message>
    <message>
        <source>Execution time (ms):</source>
        <translation>执行时间(ms)：</translation>
    </message>
    <message>
        <source>Average of the execution time (ms):</source>
        <translation>执行时间平均值(ms)：</translation>
    </message>
    <message>
        <source>Communication error Technology:</source>
        <translation>通讯错误计数：</translation>
    </message>
    <message>
        <source>Instruction error count:</source>
        <translation>指令错误计数：</translation>
    </message>
    <message>
        <source>Tested:</source>
        <translation>已测试：</translation>
    </message>
    <message>
        <source>Please enter an unsigned integer.</source>
        <translation>请输入一个无符号整数。</translation>
    </message>
</context>
<context>
    <name>CGantryDoubleDriveDlg</name>
    <message>
        <source>PrinAxis:</source>
        <translation>主轴：</translation>
    </message>
    <message>
        <source>FollowAxis:</source>
        <translation>从轴：</translation>
    </message>
    <message>
        <source>Limit error:</source>
        <translation>极限误差：</translation>
    </message>
    <message>
        <source>Cnt</source>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>Null offset:</source>
        <translation>零点偏差：</translation>
    </message>
    <message>
        <source>Step length:</source>
        <translation>步长：</translation>
    </message>
    <message>
        <source>GantryGroup</source>
        <translation>龙门组</translation>
    </message>
    <message>
        <source>Rigid</source>
        <translation>刚性</translation>
    </message>
    <message>
        <source>Flexible</source>
        <translation>柔性</translation>
    </message>
    <message>
        <source>Search phase</source>
        <translation>寻相</translation>
    </message>
    <message>
        <source>Forward lnch motion+</source>
        <translation>正向点动+</translation>
    </message>
    <message>
        <source>Negative lnch motion-</source>
        <translation>负向点动-</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>保存配置</translation>
    </message>
    <message>
        <source>Empty Configuration</source>
        <translation>清空配置</translation>
    </message>
    <message>
        <source>Coordinate zero</source>
        <translation>坐标清零</translation>
    </message>
    <message>
        <source>Please enter a whole number.</source>
        <translation>请输入整数。</translation>
    </message>
</context>
<context>
    <name>CInterfereMoveTest</name>
    <message>
        <source>Platform interference motion test</source>
        <translation>平台干涉运动测试</translation>
    </message>
    <message>
        <source>Motor:</source>
        <translation>电机：</translation>
    </message>
    <message>
        <source>To negative limit speed:</source>
        <translation>到负限位速度：</translation>
    </message>
    <message>
        <source>Zero is near the negative limit</source>
        <translation>零点靠近负限位</translation>
    </message>
    <message>
        <source>Zero is close to the positive limit</source>
        <translation>零点靠近正限位</translation>
    </message>
    <message>
        <source>Enable bidirectional data</source>
        <translation>启用双向数据</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Initial position:</source>
        <translation>初始位置：</translation>
    </message>
    <message>
        <source>Target position:</source>
        <translation>目标位置：</translation>
    </message>
    <message>
        <source>Step length:</source>
        <translation>步长：</translation>
    </message>
    <message>
        <source>Single step delay:</source>
        <translation>单步延时：</translation>
    </message>
    <message>
        <source>StartSkip</source>
        <translation>起点跳过</translation>
    </message>
    <message>
        <source>EndSkip:</source>
        <translation>终点跳过：</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Move Zero Position</source>
        <translation>移动到零点</translation>
    </message>
    <message>
        <source>Load interferometer data ...</source>
        <translation>加载干涉仪数据...</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>请输入数字。</translation>
    </message>
    <message>
        <source>Please enter a whole number.</source>
        <translation>请输入整数。</translation>
    </message>
</context>
<context>
    <name>CAPIDataDlg</name>
    <message>
        <source>Interferometer Data</source>
        <translation>干涉仪数据</translation>
    </message>
    <message>
        <source>Data Sources</source>
        <translation>数据来源</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件加载</translation>
    </message>
    <message>
        <source>Manual loading</source>
        <translation>手动加载</translation>
    </message>
    <message>
        <source>Load Interferometer File...</source>
        <translation>加载干涉仪文件...</translation>
    </message>
    <message>
        <source>Theoretical value</source>
        <translation>理论值</translation>
    </message>
    <message>
        <source>Actual value</source>
        <translation>实际值</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>GenerateCaliDate</source>
        <translation>生成补偿数据</translation>
    </message>
    <message>
        <source>Number of points:</source>
        <translation>点数：</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>步距：</translation>
    </message>
    <message>
        <source>Subdivision ratio:</source>
        <translation>细分比：</translation>
    </message>
    <message>
        <source>(count/mm)</source>
        <translation>(脉冲/mm)</translation>
    </message>
    <message>
        <source>Interference Data</source>
        <translation>干涉数据</translation>
    </message>
    <message>
        <source>Validity of calculation data</source>
        <translation>校验数据有效性</translation>
    </message>
    <message>
        <source>DownLoad Data to Broad Card</source>
        <translation>下载数据到板卡</translation>
    </message>
    <message>
        <source>Interferometer data files (*.pos *.rtl *.lin);;All files (*)</source>
        <translation>干涉数据文件 (*.pos *.rtl *.lin);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Please enter a whole number.</source>
        <translation>请输入整数。</translation>
    </message>
    <message>
        <source>(typed)</source>
        <translation>(输入)</translation>
    </message>
    <message>
        <source>the point list</source>
        <translation>点列表</translation>
    </message>
</context>
<context>
    <name>CErrorPlotView</name>
    <message>
        <source>No measurement loaded</source>
        <translation>尚未加载测量数据</translation>
    </message>
    <message>
        <source>Position [mm]</source>
        <translation>位置 [mm]</translation>
    </message>
    <message>
        <source>Before [um], peak-to-peak %1</source>
        <translation>补偿前 [um]，峰峰值 %1</translation>
    </message>
    <message>
        <source>After [um], peak-to-peak %1</source>
        <translation>补偿后 [um]，峰峰值 %1</translation>
    </message>
</context>
<context>
    <name>CompensationTexts</name>
    <message>
        <source>interferometer data is downloaded!</source>
        <comment>31012</comment>
        <translation>干涉仪数据已下载！</translation>
    </message>
    <message>
        <source>Interferometer data download failure!</source>
        <comment>31013</comment>
        <translation>干涉仪数据下载失败！</translation>
    </message>
    <message>
        <source>The data is legal!</source>
        <comment>33429</comment>
        <translation>数据合法！</translation>
    </message>
    <message>
        <source>Illegal data!</source>
        <comment>33430</comment>
        <translation>数据不合法！</translation>
    </message>
    <message>
        <source>The validity of data is poor!</source>
        <comment>33431</comment>
        <translation>数据有效性较差！</translation>
    </message>
    <message>
        <source>Please put in the data!</source>
        <comment>33432</comment>
        <translation>请输入数据！</translation>
    </message>
    <message>
        <source>Prompt</source>
        <comment>33433</comment>
        <translation>提示</translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>33434</comment>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>33435</comment>
        <translation>错误</translation>
    </message>
    <message>
        <source>The file %1 could not be read. Nothing was changed.</source>
        <comment>-13101</comment>
        <translation>无法读取文件 %1，未做任何更改。</translation>
    </message>
    <message>
        <source>The file %1 has more than %2 lines, more than this kind of file holds. It was not read.</source>
        <comment>-13102</comment>
        <translation>文件 %1 超过 %2 行，超出此类文件的容量，未读取。</translation>
    </message>
    <message>
        <source>The file %1 holds no measured points (its key lines are missing).</source>
        <comment>-13103</comment>
        <translation>文件 %1 中没有测量点（缺少关键行）。</translation>
    </message>
    <message>
        <source>The file %1 announces %2 points; a compensation table holds at most %3. It was not read.</source>
        <comment>-13104</comment>
        <translation>文件 %1 声明 %2 个点，补偿表最多 %3 个点，未读取。</translation>
    </message>
    <message>
        <source>The file %1 ends after %2 measured values; the table needs %3. It was not read.</source>
        <comment>-13105</comment>
        <translation>文件 %1 只有 %2 个测量值，补偿表需要 %3 个，未读取。</translation>
    </message>
    <message>
        <source>A value of %1 does not fit the controller&apos;s counts (check the scale ratio). It was not read.</source>
        <comment>-13106</comment>
        <translation>%1 中有数值超出控制器脉冲范围（请检查细分比），未读取。</translation>
    </message>
    <message>
        <source>%1 is no interferometer file: the name must end in .pos, .rtl or .lin.</source>
        <comment>-13107</comment>
        <translation>%1 不是干涉仪文件：文件名必须以 .pos、.rtl 或 .lin 结尾。</translation>
    </message>
    <message>
        <source>Peak to peak: %1 um before, %2 um after compensation</source>
        <comment>-13108</comment>
        <translation>峰峰值：补偿前 %1 um，补偿后 %2 um</translation>
    </message>
</context>
<context>
    <name>CMoveTestDlg</name>
    <message>
        <source>Move Test</source>
        <translation>运动测试</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>Interval (ms):</source>
        <translation>间隔(ms)：</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Start point:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>End point:</source>
        <translation>终点：</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>运动</translation>
    </message>
    <message>
        <source>Motor number:</source>
        <translation>电机号：</translation>
    </message>
    <message>
        <source>Please enter a whole number.</source>
        <translation>请输入整数。</translation>
    </message>
</context>
<context>
    <name>CMotorControlDialog</name>
    <message>
        <source>Motor Setting</source>
        <translation>电机设置</translation>
    </message>
    <message>
        <source>Motor number:</source>
        <translation>电机号：</translation>
    </message>
    <message>
        <source>Motor control mode:</source>
        <translation>电机控制模式：</translation>
    </message>
    <message>
        <source>Subdivision ratio:</source>
        <translation>细分比：</translation>
    </message>
    <message>
        <source>(count/mm)</source>
        <translation>(脉冲/mm)</translation>
    </message>
    <message>
        <source>Acceleration time:</source>
        <translation>加速时间：</translation>
    </message>
    <message>
        <source>(ms)</source>
        <translation>(ms)</translation>
    </message>
    <message>
        <source>Target velocity:</source>
        <translation>目标速度：</translation>
    </message>
    <message>
        <source>(mm/s)</source>
        <translation>(mm/s)</translation>
    </message>
    <message>
        <source>Go Home velocity:</source>
        <translation>回零速度：</translation>
    </message>
    <message>
        <source>Use motor</source>
        <translation>使用电机</translation>
    </message>
    <message>
        <source>Limit and Home Invert</source>
        <translation>限位和原点取反</translation>
    </message>
    <message>
        <source>Positive Limit Invert</source>
        <translation>正限位取反</translation>
    </message>
    <message>
        <source>Negative limit Invert</source>
        <translation>负限位取反</translation>
    </message>
    <message>
        <source>Home Invert</source>
        <translation>原点取反</translation>
    </message>
    <message>
        <source>Driver Alarm Invert</source>
        <translation>驱动器报警取反</translation>
    </message>
    <message>
        <source>Driver ready Invert</source>
        <translation>驱动器就绪取反</translation>
    </message>
    <message>
        <source>Virtual Encoder</source>
        <translation>虚拟编码器</translation>
    </message>
    <message>
        <source>Encoder direction flip</source>
        <translation>编码器方向翻转</translation>
    </message>
    <message>
        <source>drive setting..</source>
        <translation>驱动器设置..</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Please enter a whole number.</source>
        <translation>请输入整数。</translation>
    </message>
</context>
<context>
    <name>CMotorCoordinateSystemSettingDialog</name>
    <message>
        <source>Motor coordinate Settings interface</source>
        <translation>电机坐标系设置界面</translation>
    </message>
    <message>
        <source>Coordinate:</source>
        <translation>坐标系：</translation>
    </message>
    <message>
        <source>X motor:</source>
        <translation>X轴电机：</translation>
    </message>
    <message>
        <source>Y motor:</source>
        <translation>Y轴电机：</translation>
    </message>
    <message>
        <source>Z motor:</source>
        <translation>Z轴电机：</translation>
    </message>
    <message>
        <source>(1~8)</source>
        <translation>(1~8)</translation>
    </message>
    <message>
        <source>(count/mm)</source>
        <translation>(脉冲/mm)</translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>(mm/s)</source>
        <translation>(mm/s)</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>请输入数字。</translation>
    </message>
</context>
</TS>
